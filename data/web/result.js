// The result of a job: its pictures where the server draws them, its downloads, and the report
// day by day from the job's JSON file, with filters and each interpretation on request.
import { getJson } from './api.js';
import { byId, clear, el } from './dom.js';
import { aspectGlyph, bodyGlyph } from './glyphs.js';

let phenomena = [];

function fileUrl(id, kind) {
  return `/api/jobs/${id}/files/${kind}`;
}

// The printed lines of an interpretation as paragraphs: the harmonious text, and the
// discordant one after "or if negative".
function interpretationParagraphs(lines) {
  const paragraphs = [[]];
  for (const line of lines) {
    if (line.trim() === 'or if negative') paragraphs.push(['or if negative'], []);
    else paragraphs[paragraphs.length - 1].push(line.trim());
  }
  return paragraphs.filter((p) => p.length > 0).map((p) => el('p', {}, p.join(' ')));
}

function points(p) {
  const found = [p.body && p.body.number, p.second_body && p.second_body.number, p.natal_point && p.natal_point.number];
  return found.filter((n) => n);
}

function glyphLine(p) {
  // A transiting body's contact with a natal point, a progressed or directed point's likewise.
  const second = p.natal_point || p.second_body;
  const parts = [bodyGlyph(p.body.number)];
  if (p.aspect) parts.push(aspectGlyph(p.aspect.name));
  if (second) parts.push(bodyGlyph(second.number));
  if (p.kind === 'ingress') parts.push(`\u2192 ${p.house}`);
  return parts.filter((g) => g).join(' ');
}

function phenomenonItem(p, n, everyInterpretation) {
  const item = el('li', { class: `phenomenon ${p.kind} ${p.state}` },
    el('span', { class: 'time' }, p.local.printed_time),
    el('span', { class: 'glyphs', 'aria-hidden': 'true' }, glyphLine(p)),
    el('span', { class: 'line' }, p.text),
    el('span', { class: 'state' }, p.state_word));
  if (p.interpretation && p.interpretation.length > 0) {
    const text = el('div', { class: 'interpretation', id: `interpretation-${n}`, hidden: !everyInterpretation },
      interpretationParagraphs(p.interpretation));
    const toggle = el('button', {
      type: 'button', class: 'interpretation-toggle', 'aria-expanded': everyInterpretation ? 'true' : 'false',
      'aria-controls': `interpretation-${n}`, 'aria-label': `Interpretation of ${p.summary}`,
      onclick: () => {
        text.hidden = !text.hidden;
        toggle.setAttribute('aria-expanded', text.hidden ? 'false' : 'true');
      },
    }, 'Interpretation');
    item.append(toggle, text);
  }
  return item;
}

function render() {
  const body = Number(byId('filter-body').value) || 0;
  const aspect = byId('filter-aspect').value;
  const kind = byId('filter-kind').value;
  const every = byId('filter-interpretations').checked;
  const report = byId('report');
  clear(report);
  let shown = 0;
  let day = null;
  let list = null;
  for (const [n, p] of phenomena.entries()) {
    if (body && !points(p).includes(body)) continue;
    if (aspect && (!p.aspect || p.aspect.name !== aspect)) continue;
    if (kind && p.kind !== kind) continue;
    if (p.local.printed_date !== day) {
      day = p.local.printed_date;
      list = el('ol', { class: 'phenomena' });
      report.append(el('section', { class: 'day', 'aria-label': day }, el('h4', { class: 'date' }, day), list));
    }
    list.append(phenomenonItem(p, n, every));
    shown += 1;
  }
  byId('result-count').textContent = `${shown} of ${phenomena.length} phenomena shown`;
}

function fillFilters(events) {
  const bodies = byId('filter-body');
  const aspects = byId('filter-aspect');
  while (bodies.options.length > 1) bodies.remove(1);
  while (aspects.options.length > 1) aspects.remove(1);
  const names = new Map();
  const aspectNames = new Set();
  for (const p of events.phenomena) {
    for (const point of [p.body, p.second_body, p.natal_point]) if (point) names.set(point.number, point.name);
    if (p.aspect) aspectNames.add(p.aspect.name);
  }
  for (const [number, name] of [...names.entries()].sort((a, b) => a[0] - b[0])) bodies.append(el('option', { value: String(number) }, name));
  for (const name of aspectNames) aspects.append(el('option', { value: name }, name));
}

function showPicture(pane, picture, url) {
  byId(picture).src = url;
  byId(pane).hidden = false;
}

export async function showResult(id, run, about) {
  const section = byId('result');
  const answer = await getJson(fileUrl(id, 'json'));
  if (!answer.ok) {
    byId('job-status').textContent = 'The job is done, but its phenomena cannot be read.';
    return;
  }
  const events = answer.body;
  phenomena = events.phenomena;
  byId("result-title").textContent = events.job.title;
  byId('result-notice').textContent = run.notice || '';
  const downloads = byId('downloads');
  clear(downloads);
  const kinds = new Set(run.outputs.map((o) => o.kind));
  for (const o of run.outputs) {
    downloads.append(el('li', {}, el('a', { href: fileUrl(id, o.kind), download: o.file, 'data-kind': o.kind }, `${o.label}: ${o.file}`)));
  }
  byId('wheel-pane').hidden = true;
  byId('timeline-pane').hidden = true;
  if (about.pictures.wheel && kinds.has('wheel-svg')) showPicture('wheel-pane', 'wheel-picture', fileUrl(id, 'wheel-svg'));
  if (about.pictures.timeline && kinds.has('timeline-svg')) showPicture('timeline-pane', 'timeline-picture', fileUrl(id, 'timeline-svg'));
  fillFilters(events);
  render();
  section.hidden = false;
  section.dataset.job = id;
  byId('result-heading').scrollIntoView({ block: 'start' });
}

export function setUpResult() {
  for (const id of ['filter-body', 'filter-aspect', 'filter-kind', 'filter-interpretations']) byId(id).addEventListener('change', render);
}
