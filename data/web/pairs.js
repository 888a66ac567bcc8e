// The pairs a job delineates, as the format file holds them: transiting bodies down, natal
// points across; and the pairs of two transiting bodies, each held in the row of the later one.
import { getJson } from './api.js';
import { byId, clear, el } from './dom.js';

let points = [];   // {name, code} of points 1 to 13
let defaults = null;

function grid(caption, rows, columns, values, label) {
  const table = el('table', { class: 'pairs' }, el('caption', {}, caption));
  table.append(el('thead', {}, el('tr', {}, el('td', {}), columns.map((c) => el('th', { scope: 'col', title: c.name }, c.code)))));
  const body = el('tbody');
  for (const [r, row] of rows.entries()) {
    const cells = [el('th', { scope: 'row', title: row.name }, row.code)];
    for (const [c, column] of columns.entries()) {
      if (c >= values[r].length) {
        cells.push(el('td'));
        continue;
      }
      cells.push(el('td', {}, el('input', {
        type: 'checkbox', 'data-row': r, 'data-column': c, checked: values[r][c],
        'aria-label': label(row, column),
      })));
    }
    body.append(el('tr', {}, cells));
  }
  table.append(body);
  return table;
}

function show(pairs) {
  const box = byId('pairs-grids');
  clear(box);
  const bodies = points.slice(0, 11);
  box.append(
    grid('Transiting body (down) to natal point (across)', bodies, points, pairs.transit_natal,
      (row, column) => `Transiting ${row.name} to natal ${column.name}`),
    grid('Transiting body (down) to an earlier transiting body (across)', bodies.slice(1), bodies.slice(0, 10),
      pairs.transit_transit, (row, column) => `Transiting ${row.name} to transiting ${column.name}`));
}

// The grid's values in the form the server takes.
export function pairValues() {
  const [natal, transit] = byId('pairs-grids').querySelectorAll('table');
  const read = (table, rows) => Array.from({ length: rows }, (_, r) =>
    [...table.querySelectorAll(`input[data-row="${r}"]`)].map((box) => box.checked));
  return { transit_natal: read(natal, 11), transit_transit: read(transit, 10) };
}

function setEvery(on) {
  for (const box of byId('pairs-grids').querySelectorAll('input')) box.checked = on;
}

export async function setUpPairs(about) {
  points = about.points;
  const answer = await getJson('/api/pairs');
  if (!answer.ok) return;
  defaults = answer.body;
  const formats = byId('pairs-format');
  for (const name of answer.body.formats) formats.append(el('option', { value: name }, `the format file ${name}.FMT`));
  show(defaults);
  formats.addEventListener('change', async () => {
    if (formats.value === '') return show(defaults);
    const chosen = await getJson(`/api/pairs?format=${encodeURIComponent(formats.value)}`);
    if (chosen.ok) show(chosen.body);
    else byId('job-general').textContent = chosen.body.message;
  });
  byId('pairs-all').addEventListener('click', () => setEvery(true));
  byId('pairs-none').addEventListener('click', () => setEvery(false));
}
