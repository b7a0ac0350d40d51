// Reference air states for the chart tests: PsychroLib in SI units at 101325 Pa.
const psychrolib = require('psychrolib');
psychrolib.SetUnitSystem(psychrolib.SI);
const B = 101325;
const v = require('psychrolib/package.json').version;
console.log(`# Moist-air states from PsychroLib ${v} (npm psychrolib, SI units, pressure ${B} Pa), made once with:`);
console.log('#   node psychrolib_states.js > psychrolib_states.csv');
console.log('# (t from -10 to 45 °C by 5, RH from 10 to 100 % by 10). Columns: dry bulb °C, RH %, humidity');
console.log('# ratio g/kg (GetHumRatioFromRelHum x 1000), enthalpy kJ/kg (GetMoistAirEnthalpy / 1000), dew point °C');
console.log('# (GetTDewPointFromRelHum), wet bulb °C (GetTWetBulbFromRelHum), density kg/m3 (GetMoistAirDensity).');
console.log('temperature_C,rh_pct,humidity_g_kg,enthalpy_kJ_kg,dewpoint_C,wetbulb_C,density_kg_m3');
for (let t = -10; t <= 45; t += 5) {
  for (let rh = 10; rh <= 100; rh += 10) {
    const W = psychrolib.GetHumRatioFromRelHum(t, rh / 100, B);
    const h = psychrolib.GetMoistAirEnthalpy(t, W) / 1000;
    const td = psychrolib.GetTDewPointFromRelHum(t, rh / 100);
    const tw = psychrolib.GetTWetBulbFromRelHum(t, rh / 100, B);
    const rho = psychrolib.GetMoistAirDensity(t, W, B);
    console.log([t, rh, (W * 1000).toFixed(6), h.toFixed(6), td.toFixed(6), tw.toFixed(6), rho.toFixed(6)].join(','));
  }
}
