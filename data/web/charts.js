// The charts of the working directory: the list, its search, and the form that adds or changes
// a chart, each value checked by the server as it is typed, by the check of the dialog's item:
// its message and the form the item takes beside the field, the questions some values raise
// (the hours of a zone, which of two times, a delta T) shown only when they are asked, and the
// coordinates an empty latitude or longitude takes from the atlas.
import { getJson, latestOnly, sendJson } from './api.js';
import { byId, clear, debounced, el, refusalText, showRefusal } from './dom.js';
import { suiteDate, twelveHourTime } from './dates.js';
import { setUpPlaceField } from './places.js';

const fields = ['file', 'name', 'date', 'time', 'am_pm', 'zone', 'zone_hours', 'moment', 'delta_t', 'house_system',
  'place', 'latitude', 'longitude', 'zodiac'];
// Fields whose value comes from a date picker or a list: their refusal shows no typed form.
const picked = new Set(['date', 'am_pm', 'house_system', 'zodiac']);
const placeholders = { latitude: "42N21'30", longitude: "71W03'35" };
const check = latestOnly((form) => sendJson('POST', '/api/charts/check', form));

let charts = [];
let editing = null;   // the chart being changed, or null for a new one
let touched = new Set();
let listeners = [];

function message(text) {
  byId('chart-message').textContent = text;
}

// The form's values as the server takes them: dates and times in the suite's typed form.
function formValues() {
  const clock = byId('chart-clock').value;
  let time = byId('chart-time').value.trim();
  let amPm = clock;
  let clockRefusal = '';
  if (clock === '24' && time !== '') {
    const twelve = twelveHourTime(time);
    if (twelve) ({ time, am_pm: amPm } = twelve);
    else { clockRefusal = 'A 24-hour time is hours 0 to 23 and minutes 0 to 59, such as 14:30'; amPm = 'AM'; }
  } else if (clock === '24') {
    amPm = 'AM';
  }
  return {
    values: {
      file: byId('chart-file').value.trim(),
      name: byId('chart-name').value,
      date: suiteDate(byId('chart-date').value),
      time,
      am_pm: amPm,
      zone: byId('chart-zone').value.trim(),
      zone_hours: byId('chart-zone_hours').value.trim(),
      moment: (document.querySelector('input[name="moment"]:checked') || { value: '' }).value,
      delta_t: byId('chart-delta_t').value.trim(),
      house_system: byId('chart-house_system').value,
      place: byId('chart-place').value,
      latitude: byId('chart-latitude').value.trim(),
      longitude: byId('chart-longitude').value.trim(),
      zodiac: byId('chart-zodiac').value,
    },
    clockRefusal,
  };
}

// The follow-up questions the check asks, each shown only while it is asked.
function showQuestions(body) {
  const asks = body.asks || {};
  byId('chart-zone_hours-field').hidden = !asks.zone_hours;
  byId('chart-delta_t-field').hidden = !asks.delta_t;
  const moment = byId('chart-moment');
  moment.hidden = !asks.moment;
  if (!asks.moment) {
    for (const radio of moment.querySelectorAll('input')) radio.checked = false;
  } else if (body.clock && body.clock.kind === 'repeated') {
    const { earlier, later } = body.clock;
    byId('chart-moment-1-label').textContent = `The first time: ${earlier.abbreviation}, ${earlier.utc_offset}`;
    byId('chart-moment-2-label').textContent = `The second time: ${later.abbreviation}, ${later.utc_offset}`;
  }
}

// The value an empty latitude or longitude takes: the atlas's place the dialog offers.
function showOffers(offered) {
  for (const axis of ['latitude', 'longitude']) {
    const offer = (offered || {})[axis];
    byId(`chart-${axis}`).placeholder = offer ? offer.value : placeholders[axis];
    byId(`chart-${axis}-offer`).textContent = offer && byId(`chart-${axis}`).value.trim() === ''
      ? `Left empty: ${offer.value}, of ${offer.title} (place ${offer.number} the atlas lists for the place)` : '';
  }
}

function showZone(body) {
  const offset = byId('chart-zone-offset');
  const { birth, clock } = body;
  if (birth) {
    offset.textContent = `At that birth: ${birth.utc_offset} (${birth.abbreviation}, ${birth.zone_hours} hours from Greenwich)` +
      (birth.delta_t !== undefined ? `, delta T ${birth.delta_t} seconds` : '');
  } else if (clock && clock.kind === 'skipped') {
    offset.textContent = `The clocks went from ${clock.earlier.abbreviation} (${clock.earlier.utc_offset}) to ` +
      `${clock.later.abbreviation} (${clock.later.utc_offset}) there, skipping that clock time`;
  } else if (clock && clock.kind === 'repeated') {
    offset.textContent = `That clock time came twice: ${clock.earlier.abbreviation} (${clock.earlier.utc_offset}), ` +
      `then ${clock.later.abbreviation} (${clock.later.utc_offset})`;
  } else {
    offset.textContent = '';
  }
}

function showRefusals(body, everyField, clockRefusal) {
  const refusals = body.refusals || {};
  let general = body.general || '';
  for (const field of fields) {
    let refusal = refusals[field] || null;
    if (field === 'time' && clockRefusal) refusal = clockRefusal;
    if (!everyField && !touched.has(field)) refusal = null;
    if (!showRefusal('chart', field, refusal, !picked.has(field)) && refusal) {
      general = general ? `${general} ${refusalText(refusal)}` : refusalText(refusal);
    }
  }
  byId('chart-general').textContent = everyField || touched.size > 0 ? general : '';
  if (!body.asks) return;
  showQuestions(body);
  showOffers(body.offered);
  showZone(body);
}

const checkAsTyped = debounced(async () => {
  const { values, clockRefusal } = formValues();
  const answer = await check(values);
  if (answer && answer.ok) showRefusals(answer.body, false, clockRefusal);
}, 250);

function fieldChanged(field) {
  touched.add(field === 'clock' ? 'time' : field);
  checkAsTyped();
}

function bornText(c) {
  return `${c.date} ${c.time} ${c.am_pm} ${c.zone}`;
}

function renderList() {
  const query = byId('chart-search').value.trim().toLowerCase();
  const body = byId('chart-list').tBodies[0];
  clear(body);
  const shown = charts.filter((c) => query === '' ||
    [c.file, c.name, c.place, c.date].some((t) => (t || '').toLowerCase().includes(query)));
  for (const c of shown) {
    const actions = el('td', { class: 'actions' });
    if (!c.problem) {
      actions.append(
        el('button', { type: 'button', 'aria-label': `Use chart ${c.file} for the job`, onclick: () => useChart(c.file) }, 'Use'),
        el('button', { type: 'button', 'aria-label': `Change chart ${c.file}`, onclick: () => openForm(c) }, 'Change'));
    }
    actions.append(el('button', { type: 'button', 'aria-label': `Delete chart ${c.file}`, onclick: () => removeChart(c) }, 'Delete'));
    body.append(el('tr', { 'data-chart': c.file },
      el('th', { scope: 'row' }, c.file),
      el('td', { class: 'person' }, c.problem ? c.problem : c.name),
      el('td', {}, c.problem ? '' : bornText(c)),
      el('td', {}, c.problem ? '' : `${c.place} ${c.latitude} ${c.longitude}`),
      actions));
  }
  byId('chart-count').textContent = charts.length === 0 ? 'No charts in the working directory yet.'
    : `${shown.length} of ${charts.length} ${charts.length === 1 ? 'chart' : 'charts'} shown`;
}

export async function loadCharts() {
  const answer = await getJson('/api/charts');
  if (!answer.ok) return message(answer.body.message || 'The charts cannot be listed.');
  charts = answer.body.charts;
  renderList();
  for (const listener of listeners) listener(charts);
}

export function onChartsChanged(listener) {
  listeners.push(listener);
}

function useChart(file) {
  const select = byId('job-chart');
  select.value = file;
  select.dispatchEvent(new Event('change', { bubbles: true }));
  byId('job-heading').focus();
}

async function removeChart(c) {
  if (!window.confirm(`Delete the chart ${c.file}?`)) return;
  const answer = await sendJson('DELETE', `/api/charts/${encodeURIComponent(c.file)}`);
  message(answer.ok ? `The chart ${c.file} is deleted.` : answer.body.message);
  await loadCharts();
}

function clearForm() {
  for (const field of fields) showRefusal('chart', field, null);
  byId('chart-general').textContent = '';
  showQuestions({});
  showOffers(null);
  showZone({});
  touched = new Set();
}

function openForm(c) {
  editing = c || null;
  const form = byId('chart-form');
  form.reset();
  clearForm();
  places.reset();
  byId('chart-form-heading').textContent = c ? `Change the chart ${c.file}` : 'New chart';
  const file = byId('chart-file');
  file.readOnly = Boolean(c);
  if (c) {
    file.value = c.file;
    byId('chart-name').value = c.name;
    byId('chart-date').value = c.iso_date;
    byId('chart-time').value = c.time;
    byId('chart-clock').value = c.am_pm === 'PM' ? 'PM' : 'AM';
    byId('chart-zone').value = c.zone;
    byId('chart-zone_hours').value = c.zone_hours;
    byId('chart-delta_t').value = c.delta_t;
    byId('chart-place').value = c.place;
    byId('chart-latitude').value = c.latitude;
    byId('chart-longitude').value = c.longitude;
    byId('chart-house_system').value = c.house_system;
    byId('chart-zodiac').value = c.zodiac;
    checkAsTyped();
  }
  form.hidden = false;
  (c ? byId('chart-name') : file).focus();
}

function closeForm() {
  byId('chart-form').hidden = true;
  byId('new-chart').focus();
}

async function save(event) {
  event.preventDefault();
  const { values, clockRefusal } = formValues();
  if (clockRefusal) {
    touched.add('time');
    return showRefusal('chart', 'time', clockRefusal);
  }
  const answer = await sendJson('POST', '/api/charts', { ...values, replace: Boolean(editing) });
  if (!answer.ok) {
    if (answer.body.refusals) showRefusals(answer.body, true, '');
    else byId('chart-general').textContent = answer.body.message;
    const first = fields.find((f) => answer.body.refusals && answer.body.refusals[f]);
    if (first && byId(`chart-${first}`)) byId(`chart-${first}`).focus();
    return;
  }
  const saved = answer.body.chart;
  byId('chart-form').hidden = true;
  await loadCharts();
  message(`The chart ${saved.file} is saved.`);
  useChart(saved.file);
}

let places;

export function setUpCharts(about) {
  const systems = byId('chart-house_system');
  for (const [n, name] of about.house_systems.entries()) systems.append(el('option', { value: String(n + 1) }, name));
  places = setUpPlaceField((picked) => {
    byId('chart-latitude').value = picked.latitude;
    byId('chart-longitude').value = picked.longitude;
    byId('chart-zone').value = picked.zone;
    byId('chart-zone_hours').value = '';
    for (const f of ['place', 'latitude', 'longitude', 'zone']) touched.add(f);
    checkAsTyped();
  });
  const form = byId('chart-form');
  form.addEventListener('input', (event) => fieldChanged(event.target.name));
  form.addEventListener('change', (event) => fieldChanged(event.target.name));
  form.addEventListener('submit', save);
  form.addEventListener('keydown', (event) => { if (event.key === 'Escape' && event.target.id !== 'chart-place') closeForm(); });
  byId('chart-cancel').addEventListener('click', closeForm);
  byId('new-chart').addEventListener('click', () => openForm(null));
  byId('chart-search').addEventListener('input', renderList);
}
