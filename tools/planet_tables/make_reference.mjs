// Writes the reference positions of the astronomy tests (default ../../tests/astronomy/reference_positions.txt):
// geocentric longitudes of the eleven bodies at 50 instants (Terrestrial Time) from 1800 to 2000.
import { writeFileSync } from 'node:fs';
import { Astronomy, J2000, timeOf, mod360, meanEclipticOfDate } from './common.mjs';

const target = process.argv[2] ?? '../../tests/astronomy/reference_positions.txt';
const planets = [
  Astronomy.Body.Mercury, Astronomy.Body.Venus, Astronomy.Body.Mars, Astronomy.Body.Jupiter,
  Astronomy.Body.Saturn, Astronomy.Body.Uranus, Astronomy.Body.Neptune, Astronomy.Body.Pluto,
];

// Mean ascending node of the Moon, mean equinox of date; T in centuries from J2000 TT.
function meanNode(julianDayTT) {
  const t = (julianDayTT - J2000) / 36525;
  return mod360(125.0445479 - 1934.1362891 * t + 0.0020754 * t * t + (t * t * t) / 467441 -
                (t * t * t * t) / 60616000);
}

function geometricGeocentric(body, time) {
  const earth = Astronomy.HelioVector(Astronomy.Body.Earth, time);
  const planet = Astronomy.HelioVector(body, time);
  const v = new Astronomy.Vector(planet.x - earth.x, planet.y - earth.y, planet.z - earth.z, time);
  return meanEclipticOfDate(v).longitude;
}

const lines = [
  '# Geocentric longitudes (degrees) for the astronomy tests, made by tools/planet_tables/make_reference.mjs',
  '# from astronomy-engine 2.1.19 (VSOP87, the Improved Lunar Ephemeris, the Pluto integrator of the',
  '# package). Sun: apparent (light-time, true equinox of date). Moon: with nutation (true equinox).',
  '# Mercury..Pluto: geometric, mean ecliptic and equinox of date. Node: mean, standard polynomial.',
  '# Columns: JD (TT), Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, Node',
];
// 50 instants: every 4 years and 1 month, at a day fraction that walks through the day.
for (let i = 0; i < 50; i += 1) {
  const julianDay = Number((2378861.5 + i * 1491.27 + ((i * 7) % 24) / 24).toFixed(6));
  const time = timeOf(julianDay);
  const values = [
    Astronomy.SunPosition(time).elon,
    Astronomy.EclipticGeoMoon(time).lon,
    ...planets.map((body) => geometricGeocentric(body, time)),
    meanNode(julianDay),
  ];
  lines.push([julianDay.toFixed(6), ...values.map((v) => v.toFixed(6))].join(' '));
}
writeFileSync(target, lines.join('\n') + '\n');
console.log(`${target}: ${lines.length - 5} instants`);
