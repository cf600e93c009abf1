#!/usr/bin/env node
// Reference perigees and apogees, lunar eclipses, local solar eclipses and the Moon's look for
// tests/almanac, from the npm package astronomy-engine (a checking tool only; the program never
// calls it), written to data/reference_apsides.csv, data/reference_lunar_eclipses.csv,
// data/reference_solar_eclipses.csv and data/reference_moon_look.csv.
//
// Usage (the package installed in a folder outside the source tree):
//   (cd /tmp/ae && npm install astronomy-engine)
//   NODE_PATH=/tmp/ae/node_modules node tools/reference_astronomy_engine.js [data folder]
//   NODE_PATH=/tmp/ae/node_modules node tools/reference_astronomy_engine.js --check [data folder]
//
// - Apsides: SearchLunarApsis / NextLunarApsis from 2026-01-01 to 2036-01-01 UTC: instant and
//   Earth-Moon centre distance, km.
// - Lunar eclipses: SearchLunarEclipse / NextLunarEclipse from 2000-01-01 to 2051-01-01: kind,
//   peak, the semi-durations of the penumbral, partial and total phases (the package gives its
//   contacts as the peak plus and minus them), and the umbral and penumbral magnitudes at the
//   peak from the package's own shadow geometry (its Earth of 6459 km, the mean radius 6371 km
//   plus 88 km of atmosphere; Sun 695700 km; Moon 1737.4 km): the shadow radii k, p and the
//   Moon's distance r from the axis at the Moon, magnitudes (k + R - r) / 2R, (p + R - r) / 2R.
// - Local solar eclipses: SearchLocalSolarEclipse / NextLocalSolarEclipse from 2026-01-01 to
//   2031-01-01 at the places below (on the paths of the central eclipses of 2026 to 2030, and
//   outside them): kind, peak, first and last contact, central contacts, obscuration, and the
//   Sun's altitude (with the package's refraction) at first contact, peak and last contact. The
//   package lists an eclipse when the Sun's centre is above the horizon at first or last contact.
// - The Moon's look at the 100 instants and places of tools/reference_schedule.py: the position
//   angle of the bright limb (Meeus 48.5 from the package's geocentric Sun, with aberration, and
//   Moon, both turned to the true equator of date), the parallactic angle (Meeus 14.1 from the
//   package's topocentric place of date and its apparent sidereal time), the package's Libration
//   (elon, elat) and the position angle of the Moon's axis (its RotationAxis pole turned to the
//   equator of date, at the geocentric Moon), degrees.
// Instants are Unix seconds of the package's UT (taken as UTC), with its TT - UT (seconds), so
// that a test can compare in TT, apart from the two programs' Delta T.
//
// With --check the files are computed again and compared with the stored ones: exit status 1 when
// any differs.
'use strict';
const fs = require('fs');
const path = require('path');
const A = require('astronomy-engine');

const PLACES = [  // name, latitude, longitude (degrees, east positive)
  ['Zaragoza', 41.65, -0.88], ['Reykjavik', 64.15, -21.94], ['Valencia', 39.47, -0.38],
  ['Cadiz', 36.53, -6.29], ['Luxor', 25.69, 32.64], ['Accra', 5.60, -0.19],
  ['Sydney', -33.87, 151.21], ['Sapporo', 43.06, 141.35], ['Athens', 37.98, 23.73],
  ['Windhoek', -22.56, 17.08], ['Madrid', 40.42, -3.70], ['London', 51.51, -0.13],
  ['New York', 40.71, -74.01], ['Tokyo', 35.68, 139.69], ['Punta Arenas', -53.16, -70.91],
  ['Quito', -0.18, -78.47],
];

const unix = (time) => (time.date.getTime() / 1000).toFixed(3);
const deltaT = (time) => ((time.tt - time.ut) * 86400).toFixed(3);
const utcDate = (y) => new Date(Date.UTC(y, 0, 1));

function version() {
  // The package's main file lies in its folder beside package.json (which it does not export).
  const folder = path.dirname(require.resolve('astronomy-engine'));
  return JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8')).version;
}

function header(what) {
  return [`# ${what}, written by tools/reference_astronomy_engine.js`,
          `# astronomy-engine ${version()} (npm), node ${process.version}`];
}

function apsides() {
  const lines = header('Reference perigees and apogees for tests/almanac');
  lines.push('# 2026-01-01 to 2036-01-01 UTC. kind: 0 perigee, 1 apogee; utc: Unix seconds (UT as UTC);',
             '# delta_t: TT - UT, seconds; distance_km: Earth-Moon centre distance.', 'kind,utc,delta_t,distance_km');
  for (let a = A.SearchLunarApsis(utcDate(2026)); a.time.date < utcDate(2036); a = A.NextLunarApsis(a)) {
    lines.push(`${a.kind},${unix(a.time)},${deltaT(a.time)},${a.dist_km.toFixed(3)}`);
  }
  return lines;
}

// The package's shadow geometry at an instant (its EarthShadow), km at the Moon.
function earthShadow(time) {
  const s = A.GeoVector(A.Body.Sun, time, true);
  const m = A.GeoMoon(time);
  const e = { x: -s.x, y: -s.y, z: -s.z };
  const u = (e.x * m.x + e.y * m.y + e.z * m.z) / (e.x * e.x + e.y * e.y + e.z * e.z);
  const r = A.KM_PER_AU * Math.hypot(u * e.x - m.x, u * e.y - m.y, u * e.z - m.z);
  const sun = 695700.0;
  const earth = 6371.0 + 88.0;
  return { r, k: sun - (1 + u) * (sun - earth), p: -sun + (1 + u) * (sun + earth) };
}

function lunarEclipses() {
  const moon = 1737.4;
  const lines = header('Reference lunar eclipses for tests/almanac');
  lines.push('# 2000-01-01 to 2051-01-01 UTC. kind: penumbral, partial, total; peak: Unix seconds (UT as UTC);',
             '# delta_t: TT - UT, seconds; sd_*: semi-durations of the phases, minutes (0: no such phase);',
             '# umbral, penumbral: magnitudes at the peak from the package\'s shadow geometry.',
             'kind,peak,delta_t,sd_penumbral,sd_partial,sd_total,umbral,penumbral');
  for (let e = A.SearchLunarEclipse(utcDate(2000)); e.peak.date < utcDate(2051); e = A.NextLunarEclipse(e.peak)) {
    const s = earthShadow(e.peak);
    const umbral = (s.k + moon - s.r) / (2 * moon);
    const penumbral = (s.p + moon - s.r) / (2 * moon);
    lines.push([e.kind, unix(e.peak), deltaT(e.peak), e.sd_penum.toFixed(4), e.sd_partial.toFixed(4),
                e.sd_total.toFixed(4), umbral.toFixed(5), penumbral.toFixed(5)].join(','));
  }
  return lines;
}

function solarEclipses() {
  const lines = header('Reference local solar eclipses for tests/almanac');
  lines.push('# 2026-01-01 to 2031-01-01 UTC. Rows \'place,index,name,latitude,longitude\', then',
             '# \'eclipse,place,kind,peak,delta_t,begin,end,central_begin,central_end,obscuration,',
             '# altitude_begin,altitude_peak,altitude_end\': Unix seconds (UT as UTC; central contacts',
             '# empty for a partial eclipse), TT - UT seconds, the Sun\'s refracted altitude in degrees.');
  PLACES.forEach(([name, lat, lon], index) => lines.push(`place,${index},${name},${lat},${lon}`));
  PLACES.forEach(([, lat, lon], index) => {
    const observer = new A.Observer(lat, lon, 0);
    for (let e = A.SearchLocalSolarEclipse(utcDate(2026), observer); e.peak.time.date < utcDate(2031);
         e = A.NextLocalSolarEclipse(e.peak.time, observer)) {
      lines.push(['eclipse', index, e.kind, unix(e.peak.time), deltaT(e.peak.time), unix(e.partial_begin.time),
                  unix(e.partial_end.time), e.total_begin ? unix(e.total_begin.time) : '',
                  e.total_end ? unix(e.total_end.time) : '', e.obscuration.toFixed(5),
                  e.partial_begin.altitude.toFixed(3), e.peak.altitude.toFixed(3),
                  e.partial_end.altitude.toFixed(3)].join(','));
    }
  });
  return lines;
}

const SCHEDULE_PLACES = [  // the places of tools/reference_events.py: latitude, longitude
  [-0.22, -78.51], [1.35, 103.82], [19.08, 72.88], [30.04, 31.24], [-33.87, 151.21], [40.71, -74.01],
  [48.86, 2.35], [-54.80, -68.30], [64.15, -21.94], [64.84, -147.72], [69.65, 18.96], [69.97, 23.27],
];
const DEG = 180 / Math.PI;

// The position angle of a direction (ra2, dec2) at a point (ra1, dec1), radians in, degrees
// 0..360 out (Meeus 48.5 in its general form).
function positionAngle(ra1, dec1, ra2, dec2) {
  const p = Math.atan2(Math.cos(dec2) * Math.sin(ra2 - ra1),
                       Math.sin(dec2) * Math.cos(dec1) - Math.cos(dec2) * Math.sin(dec1) * Math.cos(ra2 - ra1));
  return ((p * DEG) % 360 + 360) % 360;
}

function ofDate(vector, time) {
  const e = A.EquatorFromVector(A.RotateVector(A.Rotation_EQJ_EQD(time), vector));
  return { ra: e.ra * 15 / DEG, dec: e.dec / DEG };
}

function moonLook() {
  const lines = header('Reference Moon look for tests/almanac/reference_schedule_test.cpp');
  lines.push('# index, utc (Unix seconds, UT as UTC), place index, bright_limb_deg, parallactic_deg,',
             '# libration_lon_deg, libration_lat_deg, axis_deg.',
             'index,utc,place,bright_limb_deg,parallactic_deg,libration_lon_deg,libration_lat_deg,axis_deg');
  const stepMs = (3.65 + 1.37 / 24) * 86400000;
  for (let i = 0; i < 100; ++i) {
    const date = new Date(Date.UTC(2026, 0, 1, 3) + Math.round(i * stepMs));
    const time = A.MakeTime(date);
    const [lat, lon] = SCHEDULE_PLACES[i % SCHEDULE_PLACES.length];
    const sun = ofDate(A.GeoVector(A.Body.Sun, time, true), time);
    const moon = ofDate(A.GeoMoon(time), time);
    const axis = A.RotationAxis(A.Body.Moon, time);
    const pole = ofDate(axis.north, time);
    const topo = A.Equator(A.Body.Moon, time, new A.Observer(lat, lon, 0), true, true);
    const hourAngle = (A.SiderealTime(time) * 15 + lon - topo.ra * 15) / DEG;
    const dec = topo.dec / DEG;
    const phi = lat / DEG;
    const q = Math.atan2(Math.sin(hourAngle), Math.tan(phi) * Math.cos(dec) - Math.sin(dec) * Math.cos(hourAngle)) * DEG;
    const lib = A.Libration(time);
    const elon = ((lib.elon + 180) % 360 + 360) % 360 - 180;
    lines.push([i, (date.getTime() / 1000).toFixed(3), i % SCHEDULE_PLACES.length,
                positionAngle(moon.ra, moon.dec, sun.ra, sun.dec).toFixed(5), q.toFixed(5), elon.toFixed(5),
                lib.elat.toFixed(5), positionAngle(moon.ra, moon.dec, pole.ra, pole.dec).toFixed(5)].join(','));
  }
  return lines;
}

function main() {
  const check = process.argv[2] === '--check';
  const folder = process.argv[check ? 3 : 2] || 'data';
  const files = { 'reference_apsides.csv': apsides, 'reference_lunar_eclipses.csv': lunarEclipses,
                  'reference_solar_eclipses.csv': solarEclipses, 'reference_moon_look.csv': moonLook };
  let status = 0;
  for (const [file, make] of Object.entries(files)) {
    const text = make().join('\n') + '\n';
    const target = path.join(folder, file);
    if (!check) {
      fs.writeFileSync(target, text);
    } else if (!fs.existsSync(target) || fs.readFileSync(target, 'utf8') !== text) {
      console.log(`${target}: differs from what the package gives`);
      status = 1;
    } else {
      console.log(`${target}: as computed`);
    }
  }
  process.exit(status);
}

main();
