// sun_position_reference.mjs - writes sun_position_reference.csv, the independent reference of the
// sun position tests, with the npm package suncalc (2.0.2; used here only, never by the suite).
//
// The suite's sun position is that of a design day of declination 20.6 degrees, at the hour angle
// (hour - 0.100982771 - 12) * 15 degrees. To ask suncalc for the same geometry:
//   1. find the minute of July 2026 at which suncalc's declination (the true altitude at the north
//      pole) is nearest to 20.6 degrees;
//   2. at that instant, read suncalc's hour angle at longitude 0 from the true altitude and azimuth
//      at the equator, and pick for each hour the longitude that gives the design hour angle;
//   3. record suncalc's true altitude (its refraction taken out again with the Meeus 16.4 formula
//      it adds) and its azimuth turned to "from south, positive toward west".
// Run: npm install suncalc@2.0.2 && node sun_position_reference.mjs > sun_position_reference.csv
import { getPosition } from 'suncalc';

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

let best = null;
for (let t = Date.UTC(2026, 6, 1); t < Date.UTC(2026, 7, 1); t += 60000) {
  const dec = trueAltitude(getPosition(new Date(t), 90, 0).altitude);
  if (best === null || Math.abs(dec - 20.6) < Math.abs(best.dec - 20.6)) best = { t, dec };
}
const when = new Date(best.t);
const eq = getPosition(when, 0, 0);
const h0 = trueAltitude(eq.altitude) * rad;
const a0 = (eq.azimuth - 180) * rad; // from south, positive west
const hourAngle0 = Math.atan2(Math.cos(h0) * Math.sin(a0), Math.sin(h0)) / rad;

console.log(`# suncalc 2.0.2 at ${when.toISOString()} (declination ${best.dec.toFixed(4)} degrees)`);
console.log('latitude,hour,altitude_deg,azimuth_deg');
for (const lat of [0, 10, 20, 23.45, 25, 30, 35, 40, 45, 50]) {
  for (let hour = 6; hour <= 18; hour++) {
    const omega = (hour - 0.100982771 - 12) * 15;
    const lng = wrap180(omega - hourAngle0);
    const p = getPosition(when, lat, lng);
    const alt = trueAltitude(p.altitude);
    const az = wrap180(p.azimuth - 180);
    console.log(`${lat},${hour},${alt.toFixed(4)},${az.toFixed(4)}`);
  }
}
