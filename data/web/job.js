// The job: its chart or none, its period and zone, what the report holds, its progressions,
// directions and returns, and the pairs; checked as it is typed by the checks of the job
// dialog's items (the hours of a zone and a delta T shown only when they are asked), then run by
// the server, whose progress the page shows until the result.
import { getJson, latestOnly, sendJson } from './api.js';
import { byId, clear, debounced, el, refusalText, showRefusal } from './dom.js';
import { isoDate, presetPeriod, suiteDate } from './dates.js';
import { pairValues } from './pairs.js';
import { showResult } from './result.js';

const flags = ['houses', 'transits', 'wheel', 'interpretations', 'precession',
  'progressions', 'naibod', 'directions', 'solar_returns', 'lunar_returns', 'sky_events'];
// What only a job compared against a chart has.
const chartOnly = ['houses', 'wheel', 'progressions', 'naibod', 'directions', 'solar_returns', 'lunar_returns'];
const fields = ['chart', 'from', 'to', 'zone', 'zone_hours', 'delta_t', ...flags, 'mode'];
// Fields whose value comes from a date picker, a list or a box: their refusal shows no typed form.
const picked = new Set(['chart', 'from', 'to', ...flags, 'mode']);
let asks = {};
const check = latestOnly((form) => sendJson('POST', '/api/jobs/check', form));
let charts = [];
let touched = new Set();
let about = null;

// The browser's own zone, as the tz database names it.
function browserZone() {
  const zone = Intl.DateTimeFormat().resolvedOptions().timeZone || 'Etc/UTC';
  return zone === 'UTC' ? 'Etc/UTC' : zone;
}

function chosenChart() {
  return charts.find((c) => c.file === byId('job-chart').value) || null;
}

function zoneChoice() {
  return document.querySelector('input[name="zone_choice"]:checked').value;
}

function zoneValues() {
  const choice = zoneChoice();
  const chart = chosenChart();
  if (choice === 'chart' && chart) return { zone: chart.zone, zone_hours: chart.zone_hours };
  if (choice === 'browser' || (choice === 'chart' && !chart)) return { zone: browserZone(), zone_hours: '' };
  return { zone: byId('job-zone').value.trim(), zone_hours: byId('job-zone_hours').value.trim() };
}

function formValues() {
  const { zone, zone_hours: zoneHours } = zoneValues();
  const values = {
    chart: byId('job-chart').value,
    from: suiteDate(byId('job-from').value),
    to: suiteDate(byId('job-to').value),
    zone,
    zone_hours: zoneHours || byId('job-zone_hours').value.trim(),
    delta_t: byId('job-delta_t').value.trim(),
    mode: document.querySelector('input[name="mode"]:checked').value,
  };
  for (const flag of flags) values[flag] = byId(`job-${flag}`).checked;
  return values;
}

// The questions the zone and the starting date raise, each shown while it is asked; the hours
// of the chart's zone come with the chart.
function showQuestions() {
  byId('job-zone_hours-field').hidden = !(asks.zone_hours && zoneChoice() === 'other');
  byId('job-delta_t-field').hidden = !asks.delta_t;
}

function showRefusals(body, everyField) {
  const refusals = body.refusals || {};
  let general = body.general || '';
  for (const field of fields) {
    const refusal = everyField || touched.has(field) ? refusals[field] || null : null;
    if (!showRefusal('job', field, refusal, !picked.has(field)) && refusal) {
      general = general ? `${general} ${refusalText(refusal)}` : refusalText(refusal);
    }
  }
  byId('job-general').textContent = everyField || touched.size > 0 ? general : '';
  if (body.asks) {
    asks = body.asks;
    showQuestions();
  }
}

const checkAsTyped = debounced(async () => {
  const answer = await check(formValues());
  if (answer && answer.ok) showRefusals(answer.body, false);
}, 250);

function updateChoices() {
  const chart = chosenChart();
  byId('job-zone-chart-label').textContent = chart ? `The chart's zone (${chart.zone}, ${chart.utc_offset})` : "The chart's zone (no chart chosen)";
  byId('job-zone-browser-label').textContent = `This browser's zone (${browserZone()})`;
  for (const flag of chartOnly) {
    const box = byId(`job-${flag}`);
    box.disabled = !chart || (flag === 'naibod' && !byId('job-progressions').checked);
    if (box.disabled) box.checked = false;
  }
  showQuestions();
}

export function chartsChanged(list) {
  charts = list.filter((c) => !c.problem);
  const select = byId('job-chart');
  const chosen = select.value;
  while (select.options.length > 1) select.remove(1);
  for (const c of charts) select.append(el('option', { value: c.file }, `${c.file}: ${c.name}`));
  if (charts.some((c) => c.file === chosen)) select.value = chosen;
  updateChoices();
}

function status(text, failed = false) {
  const p = byId('job-status');
  p.textContent = text;
  p.classList.toggle('error', failed);
  p.setAttribute('role', failed ? 'alert' : 'status');
}

async function follow(id) {
  const progress = byId('job-progress');
  progress.hidden = false;
  progress.removeAttribute('value');
  // Short jobs are over in a fraction of a second: look often at first, then less.
  for (let look = 0; ; look++) {
    const answer = await getJson(`/api/jobs/${id}`);
    if (!answer.ok) {
      progress.hidden = true;
      return status(answer.body.message, true);
    }
    const run = answer.body;
    if (run.state === 'running') {
      const p = run.progress;
      if (p.total > 0 && p.done > 0) {
        progress.max = p.total;
        progress.value = p.done;
      }
      status(p.text);
      await new Promise((resolve) => setTimeout(resolve, look < 10 ? 40 : 200));
      continue;
    }
    progress.hidden = true;
    if (run.state === 'failed') return status(`The job failed: ${run.message}`, true);
    status(`Done in ${run.seconds.toFixed(1)} seconds.`);
    return showResult(id, run, about);
  }
}

async function run(event) {
  event.preventDefault();
  const form = { ...formValues(), pairs: pairValues() };
  byId('job-run').disabled = true;
  try {
    status('Sending the job ...');
    const answer = await sendJson('POST', '/api/jobs', form);
    if (answer.status === 400 && answer.body.refusals) {
      showRefusals(answer.body, true);
      return status('The job was not run: see the fields marked.', true);
    }
    if (!answer.ok) return status(answer.body.message, true);
    showRefusals({ refusals: {} }, true);
    await follow(answer.body.id);
  } finally {
    byId('job-run').disabled = false;
  }
}

export function setUpJob(serverAbout) {
  about = serverAbout;
  const form = byId('job-form');
  const [from, to] = presetPeriod('next-12');
  byId('job-from').value = isoDate(from);
  byId('job-to').value = isoDate(to);
  for (const button of form.querySelectorAll('[data-preset]')) {
    button.addEventListener('click', () => {
      const [first, last] = presetPeriod(button.dataset.preset);
      byId('job-from').value = isoDate(first);
      byId('job-to').value = isoDate(last);
      touched.add('from');
      touched.add('to');
      checkAsTyped();
    });
  }
  const changed = (event) => {
    const name = event.target.name === 'zone_choice' ? 'zone' : event.target.name;
    if (!name || event.target.closest('#pairs')) return;
    touched.add(name);
    if (name === 'zone') byId('job-zone-other').checked = event.target.id === 'job-zone' || byId('job-zone-other').checked;
    if (name === 'chart' || name === 'progressions' || name === 'zone') updateChoices();
    checkAsTyped();
  };
  form.addEventListener('input', changed);
  form.addEventListener('change', changed);
  form.addEventListener('submit', run);
  updateChoices();
  clear(byId('job-status'));
}
