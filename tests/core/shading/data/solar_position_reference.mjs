// solar_position_reference.mjs - writes solar_position_reference.csv, the independent reference of
// the shading tests' date and sun position functions. The npm packages solar-calculator (0.3.0,
// NOAA solar calculator equations) and suncalc (2.0.2) are used here only, never by the suite.
//
// Section "day": declination (degrees) and equation of time (minutes) from solar-calculator at
// noon on the 120 degree east meridian (04:00 UTC) for every day of 2012 and 2013.
// Section "sun": suncalc's true altitude (its refraction taken out again with the Meeus 16.4
// formula it adds) and azimuth turned to "from south, positive toward west", for three cities on
// the 21st of every month of 2013 at each whole hour of China standard time (UTC+8) from 6 to 18.
// Run: npm install solar-calculator@0.3.0 suncalc@2.0.2 && node solar_position_reference.mjs > solar_position_reference.csv
import { createRequire } from 'module';
const require = createRequire(import.meta.url);
const solar = require('solar-calculator');
const { getPosition } = require('suncalc');

const rad = Math.PI / 180;
function refraction(h) { // degrees in, degrees out (Meeus 16.4, altitude clamped at 0)
  const hh = Math.max(h, 0);
  return (1.02 / Math.tan(rad * (hh + 10.26 / (hh + 5.10)))) / 60;
}
function trueAltitude(apparent) {
  let h = apparent;
  for (let i = 0; i < 50; i++) h = apparent - refraction(h);
  return h;
}
function wrap180(a) { a = ((a + 180) % 360 + 360) % 360 - 180; return a === -180 ? 180 : a; }

console.log('# solar-calculator 0.3.0 and suncalc 2.0.2');
console.log('day,year,month,day,declination_deg,eot_min');
for (const year of [2012, 2013]) {
  for (let t = Date.UTC(year, 0, 1, 4); t < Date.UTC(year + 1, 0, 1, 4); t += 86400000) {
    const d = new Date(t);
    const c = solar.century(d);
    console.log(`day,${year},${d.getUTCMonth() + 1},${d.getUTCDate()},` +
                `${solar.declination(c).toFixed(5)},${solar.equationOfTime(c).toFixed(4)}`);
  }
}
console.log('sun,name,latitude,longitude,month,hour,altitude_deg,azimuth_deg');
const cities = [['Beijing', 39.8, 116.47], ['Guangzhou', 23.13, 113.32], ['Harbin', 45.75, 126.77]];
for (const [name, lat, lng] of cities) {
  for (let month = 1; month <= 12; month++) {
    for (let hour = 6; hour <= 18; hour++) {
      const p = getPosition(new Date(Date.UTC(2013, month - 1, 21, hour - 8)), lat, lng);
      const alt = trueAltitude(p.altitude); // suncalc 2 gives degrees, azimuth from north
      const az = wrap180(p.azimuth - 180);
      console.log(`sun,${name},${lat},${lng},${month},${hour},${alt.toFixed(4)},${az.toFixed(4)}`);
    }
  }
}
