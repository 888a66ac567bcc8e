// The web page in a real browser: a chart entered through the form, a job run, the report the
// page shows against the printer file QXJOB prints for the same job, the downloads read back,
// refusals beside their fields, pages at once, text shown as text, other sites refused, and
// every control reached and named from the keyboard.
import { expect, test } from '@playwright/test';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { enterChart, openPage, runJob, shownPhenomena } from './page.mjs';
import { printedPhenomena } from './printed_report.mjs';
import { preparedDirectory, program, startServer } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

const smith = {
  file: 'SMITH', name: 'John Smith', date: '1984-06-14', time: '22:30', clock: '24',
  place: 'Boston', pick: /Boston, Massachusetts, United States/, zone: 'America/New_York', offset: 'UTC-04:00 (EDT',
};
const year1985 = { chart: 'SMITH', from: '1985-01-01', to: '1985-12-31', zone: 'America/New_York',
  options: ['Ingresses into the natal houses', 'Transit-transit contacts'] };

let server;
test.beforeAll(async () => { server = await startServer('page'); });
test.afterAll(async () => {
  const end = await server.stop();
  expect(server.errors()).toBe('');
  expect(end.code).toBe(0);
});

test('a chart entered through the form, a year run, and the page shows what QXJOB prints', async ({ page }) => {
  await openPage(page, server.url);
  await enterChart(page, smith);
  await expect(page.locator('#chart-list tr[data-chart="SMITH"] .person')).toHaveText('John Smith');
  await runJob(page, year1985);
  await expect(page.locator('#job-status')).toContainText('Done in');
  await expect(page.locator('#result-title')).toContainText('John Smith');

  // The same job run by QXJOB in a directory of its own.
  const dir = preparedDirectory('qxjob');
  const printed = path.join(dir, 'job.prn');
  const run = spawnSync(program('QXJOB'), ['--dir', dir, '--natal', path.join(server.work, 'SMITH.NAT'), '--from', '1/1/1985',
    '--to', '12/31/1985', '--zone', 'America/New_York', '--houses', '--transits', '--precise', '--printer', printed],
  { encoding: 'utf8' });
  expect(run.stderr).toBe('');
  expect(run.status).toBe(0);
  const printerFile = readFileSync(printed, 'latin1');
  const expected = printedPhenomena(printerFile);
  expect(expected.length).toBeGreaterThan(500);
  expect(await shownPhenomena(page)).toEqual(expected);

  // The downloads, read back.
  const download = async (kind) => {
    const [file] = await Promise.all([page.waitForEvent('download'), page.locator(`#downloads a[data-kind="${kind}"]`).click()]);
    const to = path.join(dir, `download.${kind}`);
    await file.saveAs(to);
    return { name: file.suggestedFilename(), path: to };
  };
  const prn = await download('printer');
  expect(prn.name).toBe('SMITH-1985.prn');
  expect(readFileSync(prn.path, 'latin1')).toBe(printerFile);
  const json = JSON.parse(readFileSync((await download('json')).path, 'utf8'));
  expect(json.format).toBe('orbwright-skyledger-events');
  expect(json.phenomena.map((p) => p.text)).toEqual(expected.map((p) => p.text));
  const ics = await download('ics');
  const calendar = JSON.parse(spawnSync('/usr/bin/python3', [path.join(here, 'read_calendar.py'), ics.path], { encoding: 'utf8' }).stdout);
  const exact = json.phenomena.filter((p) => p.state === 'exact');
  const timed = calendar.filter((e) => !e.all_day);
  expect(timed.map((e) => e.summary).sort()).toEqual(exact.map((p) => p.summary).sort());
  expect(timed.map((e) => new Date(e.start).toISOString().replace('.000', '')).sort())
    .toEqual(exact.map((p) => p.utc).sort());
  expect(calendar.filter((e) => e.all_day).length).toBe(json.spans.length);
  const csv = readFileSync((await download('csv')).path, 'utf8').trim().split(/\r?\n/);
  expect(csv[0]).toContain('uid');
  if (await page.locator('#downloads a[data-kind="pdf"]').count() > 0) {
    const pdf = await download('pdf');
    const text = spawnSync('pdftotext', [pdf.path, '-'], { encoding: 'utf8' }).stdout;
    expect(text).toContain(expected[0].text);
  }

  // The filters and an interpretation on request.
  await page.getByLabel('Kind').selectOption('ingress');
  const ingresses = await shownPhenomena(page);
  expect(ingresses.length).toBe(expected.filter((p) => p.text.includes(' enters ')).length);
  await page.getByLabel('Kind').selectOption('');
  await page.getByLabel('Body').selectOption({ label: 'Saturn' });
  const saturn = await shownPhenomena(page);
  expect(saturn.length).toBeGreaterThan(0);
  expect(saturn.every((p) => p.text.includes('Saturn'))).toBe(true);
  const first = page.locator('.phenomenon').filter({ has: page.locator('.interpretation-toggle') }).first();
  await expect(first.locator('.interpretation')).toBeHidden();
  await first.locator('.interpretation-toggle').click();
  await expect(first.locator('.interpretation')).toBeVisible();
  await expect(first.locator('.interpretation')).not.toBeEmpty();
  rmSync(dir, { recursive: true, force: true });
});

test('the sky events box runs the job with --sky-events, and the page shows the sky events QXJOB finds', async ({ page }) => {
  await openPage(page, server.url);
  await expect(page.getByLabel('Sky events')).not.toBeChecked();
  await runJob(page, { chart: '', from: '2024-04-01', to: '2024-04-10', zone: 'UT', options: ['Sky events'] });
  await expect(page.locator('#job-status')).toContainText('Done in');

  const dir = preparedDirectory('sky');
  const file = path.join(dir, 'sky.json');
  const run = spawnSync(program('QXJOB'), ['--dir', dir, '--world', '--from', '4/1/2024', '--to', '4/10/2024', '--zone', 'UT',
    '--sky-events', '--precise', '--json', file], { encoding: 'utf8' });
  expect(run.stderr).toBe('');
  expect(run.status).toBe(0);
  const expected = JSON.parse(readFileSync(file, 'utf8')).phenomena;
  const skyKinds = ['station', 'sign-ingress', 'lunation', 'eclipse', 'void-of-course'];
  expect(expected.filter((p) => skyKinds.includes(p.kind)).length).toBeGreaterThan(5);
  expect((await shownPhenomena(page)).map((p) => p.text)).toEqual(expected.map((p) => p.text));

  // Each sky event kind by the Kind filter.
  for (const kind of skyKinds) {
    await page.getByLabel('Kind').selectOption(kind);
    expect((await shownPhenomena(page)).map((p) => p.text)).toEqual(expected.filter((p) => p.kind === kind).map((p) => p.text));
  }
  await page.getByLabel('Kind').selectOption('eclipse');
  await expect(page.locator('#report .phenomenon .line')).toHaveText(/^Total Solar Eclipse at 19Ar24/);
  rmSync(dir, { recursive: true, force: true });
});

test('refusals beside their fields for bad dates, times, places and zones', async ({ page }) => {
  await openPage(page, server.url);
  await page.getByRole('button', { name: 'New chart' }).click();
  const cases = [
    { label: 'Birth date', value: '1750-03-01', refusal: '#chart-date-refusal', says: 'Year must be between 1800 and 2100' },
    { label: 'Clock time', value: '25:10', refusal: '#chart-time-refusal', says: '24-hour' },
    { label: 'Latitude', value: '95N00', refusal: '#chart-latitude-refusal', says: 'Latitude must be 90 degrees or less' },
    { label: 'Longitude', value: '200W00', refusal: '#chart-longitude-refusal', says: 'Longitude must be 180 degrees or less' },
    { label: 'Place', value: 'A place name of more than 24', refusal: '#chart-place-refusal', says: 'Place name must be 24 chars or less' },
    { label: 'Time zone', value: 'America/Atlantis', refusal: '#chart-zone-refusal', says: 'No such zone in the tz database' },
  ];
  for (const c of cases) {
    await page.getByLabel(c.label, { exact: true }).fill(c.value);
    await expect(page.locator(c.refusal)).toContainText(c.says);
    await expect(page.getByLabel(c.label, { exact: true })).toHaveAttribute('aria-invalid', 'true');
  }
  // A 12-hour time beyond 12 is job entry's own refusal; a clock time a change of clocks skipped too.
  await page.getByLabel('Clock', { exact: true }).selectOption('PM');
  await page.getByLabel('Clock time').fill('13:10');
  await expect(page.locator('#chart-time-refusal')).not.toBeEmpty();
  await page.getByLabel('Time zone', { exact: true }).fill('America/New_York');
  await page.getByLabel('Birth date').fill('2024-03-10');
  await page.getByLabel('Clock', { exact: true }).selectOption('AM');
  await page.getByLabel('Clock time').fill('2:30');
  await expect(page.locator('#chart-time-refusal')).toContainText('did not exist');
  // Mended, the refusals go.
  await page.getByLabel('Clock time').fill('3:30');
  await page.getByLabel('Latitude').fill('42N21');
  await page.getByLabel('Longitude').fill('71W04');
  await page.getByLabel('Place', { exact: true }).fill('Boston');
  await expect(page.locator('#chart-time-refusal')).toBeEmpty();
  await expect(page.locator('#chart-latitude-refusal')).toBeEmpty();
  await expect(page.locator('#chart-zone-offset')).toContainText('UTC-04:00 (EDT');

  // A name the suite cannot keep as a file, and the job's period and zone.
  await page.getByLabel('Chart name in the working directory').fill('../etc/passwd');
  await page.getByRole('button', { name: 'Save the chart' }).click();
  await expect(page.locator('#chart-file-refusal')).toContainText('A file name is 1 to 20 letters');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.getByLabel('From', { exact: true }).fill('2101-01-01');
  await expect(page.locator('#job-from-refusal')).toContainText('Year must be between 1800 and 2100');
  await page.getByLabel('From', { exact: true }).fill('1985-01-01');
  await page.getByLabel('To', { exact: true }).fill('2099-01-01');
  await expect(page.locator('#job-to-refusal')).toContainText('at most 3700 days');
  await page.getByLabel('To', { exact: true }).fill('1985-01-31');
  await page.getByLabel('Another zone').check();
  await page.getByLabel('The other zone').fill('Mars/Olympus');
  await expect(page.locator('#job-zone-refusal')).toContainText('No such zone');
  await page.getByRole('button', { name: 'Run the job' }).click();
  await expect(page.locator('#job-status')).toContainText('not run');
});

test('questions some values raise, asked beside their fields with the form the item takes', async ({ page }) => {
  await openPage(page, server.url);
  await page.getByRole('button', { name: 'New chart' }).click();
  // A coordinate without its compass letter: the dialog asks again without a message, the page
  // shows the form the item takes.
  await page.getByLabel('Latitude').fill('42 22');
  await expect(page.locator('#chart-latitude-refusal')).toContainText('Expected: DD, N or S, MM, SS');
  await expect(page.locator('#chart-latitude-refusal')).not.toContainText('--');

  // A clock time that came twice: both moments offered, the second taken.
  await page.getByLabel('Birth date').fill('2024-11-03');
  await page.getByLabel('Clock', { exact: true }).selectOption('AM');
  await page.getByLabel('Clock time').fill('1:30');
  await page.getByLabel('Time zone', { exact: true }).fill('America/New_York');
  const moment = page.getByRole('group', { name: /came twice/ });
  await expect(moment).toBeVisible();
  await expect(moment.getByLabel(/The first time: EDT, UTC-04:00/)).toBeVisible();
  await moment.getByLabel(/The second time: EST, UTC-05:00/).check();
  await expect(page.locator('#chart-zone-offset')).toContainText('UTC-05:00 (EST');
  await page.getByLabel('Clock time').fill('3:30');
  await expect(moment).toBeHidden();

  // An abbreviation the suite does not know has its hours asked; a year it has no delta T for, its delta T.
  const hours = page.getByLabel('Hours from Greenwich (+ if west)', { exact: true });
  await expect(hours).toBeHidden();
  await page.getByLabel('Time zone', { exact: true }).fill('XYZ');
  await expect(hours).toBeVisible();
  await hours.fill('20');
  await expect(page.locator('#chart-zone_hours-refusal')).toContainText('Hours must be between -14 and 14');
  await hours.fill('-1');
  await expect(page.locator('#chart-zone-offset')).toContainText('UTC+01:00 (XYZ');
  await page.getByLabel('Birth date').fill('1800-05-01');
  await expect(page.getByLabel('Delta T in seconds', { exact: true })).toBeVisible();

  // A place typed and not picked: an empty latitude and longitude take the atlas's first place.
  await page.getByLabel('Place', { exact: true }).fill('Boston');
  await page.getByLabel('Latitude').fill('');
  await expect(page.locator('#chart-latitude-offer')).toContainText('Boston, Massachusetts');
  await expect(page.locator('#chart-latitude-refusal')).toBeEmpty();
  await expect(page.locator('#chart-longitude-offer')).toContainText(/Left empty: 71W0/);
  await page.getByRole('button', { name: 'Cancel' }).click();
});

test('progressions, directions and returns run as job options and filtered by kind', async ({ page }) => {
  await openPage(page, server.url);
  await enterChart(page, { ...smith, file: 'PROGRESSED' });
  await expect(page.getByLabel('The progressed Midheaven by the Naibod rate')).toBeDisabled();
  await runJob(page, { chart: 'PROGRESSED', from: '1990-01-01', to: '1992-12-31', zone: 'UT',
    options: ['Secondary progressions', 'Solar arc directions', 'Solar returns'] });
  await expect(page.locator('#job-status')).toContainText('Done in');
  const id = await page.locator('#result').getAttribute('data-job');
  const events = await (await page.request.get(`${server.url}api/jobs/${id}/files/json`)).json();
  for (const kind of ['progression', 'direction', 'return']) {
    const expected = events.phenomena.filter((p) => p.kind === kind).map((p) => p.text);
    expect(expected.length, kind).toBeGreaterThan(0);
    await page.getByLabel('Kind').selectOption(kind);
    expect((await shownPhenomena(page)).map((p) => p.text), kind).toEqual(expected);
  }
});

test('a chart named with markup is shown as text, in the list and in the report', async ({ page }) => {
  await openPage(page, server.url);
  const markup = '<img src=x onerror=a()>';
  await page.getByRole('button', { name: 'New chart' }).click();
  await page.getByLabel('Chart name in the working directory').fill('MARKUP');
  await page.getByLabel('Name', { exact: true }).fill(markup);
  await page.getByLabel('Birth date').fill('1990-02-03');
  await page.getByLabel('Clock time').fill('8:15');
  await page.getByLabel('Time zone', { exact: true }).fill('Europe/Paris');
  await page.getByLabel('Place', { exact: true }).fill('<b>Paris</b>');
  await page.getByLabel('Latitude').fill('48N51');
  await page.getByLabel('Longitude').fill('2E21');
  await page.getByRole('button', { name: 'Save the chart' }).click();
  const row = page.locator('#chart-list tr[data-chart="MARKUP"]');
  await expect(row.locator('.person')).toHaveText(markup);
  await expect(page.locator('#chart-list img, #chart-list b')).toHaveCount(0);
  await page.getByLabel('Search the charts').fill('mark');
  await expect(page.locator('#chart-list tbody tr')).toHaveCount(1);
  await expect(page.locator('#chart-count')).toHaveText(/^1 of \d+ charts shown$/);
  await page.getByLabel('Search the charts').fill('');
  await runJob(page, { chart: 'MARKUP', from: '1990-03-01', to: '1990-03-07' });
  await expect(page.locator('#result-title')).toContainText(markup);
  await expect(page.locator('#result img:not([id$="-picture"])')).toHaveCount(0);
  await expect(page.getByLabel('Transits compared against').locator('option', { hasText: markup })).toHaveCount(1);
});

test('two pages running jobs at once get a result each', async ({ browser }) => {
  const pages = await Promise.all([browser.newPage(), browser.newPage()]);
  await Promise.all(pages.map((p) => openPage(p, server.url)));
  const jobs = [
    { chart: '', from: '1991-01-01', to: '1992-12-31', zone: 'UT' },
    { chart: '', from: '2003-06-01', to: '2004-05-31', zone: 'Asia/Tokyo' },
  ];
  await Promise.all(pages.map((p, n) => runJob(p, jobs[n])));
  await expect(pages[0].locator('#result-title')).toContainText('1/ 1/1991 - 12/31/1992');
  await expect(pages[1].locator('#result-title')).toContainText('6/ 1/2003 -  5/31/2004');
  const [first, second] = await Promise.all(pages.map((p) => shownPhenomena(p)));
  expect(first[0].day).toBe('1/01/1991');
  expect(first.at(-1).day).toMatch(/\/1992$/);
  expect(second[0].time).toMatch(/JST|\+09/);
  expect(second.every((p) => !p.text.includes('Natal'))).toBe(true);
  await Promise.all(pages.map((p) => p.close()));
});

test('pages and requests of other sites are refused', async ({ page, request, playwright }) => {
  const own = new URL(server.url);
  const foreign = await request.post(`${server.url}api/charts`, {
    headers: { Origin: 'http://evil.example', 'Content-Type': 'application/json' },
    data: { file: 'EVIL', name: 'Evil', date: '1/1/1990', time: '1:00', am_pm: 'AM', zone: 'UT', latitude: '0N0', longitude: '0E0' },
  });
  expect(foreign.status()).toBe(403);
  expect((await foreign.json()).message).toContain('other sites');
  const rebound = await playwright.request.newContext({ extraHTTPHeaders: { Host: `evil.example:${own.port}` } });
  const wrongHost = await rebound.get(`${server.url}api/charts`);
  expect(wrongHost.status()).toBe(421);
  await rebound.dispose();
  const asForm = await request.post(`${server.url}api/jobs`, { headers: { 'Content-Type': 'text/plain' }, data: '{}' });
  expect(asForm.status()).toBe(415);
  const tooLarge = await request.post(`${server.url}api/jobs`, {
    headers: { 'Content-Type': 'application/json' }, data: JSON.stringify({ padding: 'x'.repeat(70000) }),
  });
  expect(tooLarge.status()).toBe(413);
  expect((await tooLarge.json()).message).toContain('at most');

  // A page of another site in the same browser tries to add a chart: the browser may not.
  const site = createServer((req, res) => {
    res.setHeader('Content-Type', 'text/html');
    res.end(`<!doctype html><script>
      fetch(${JSON.stringify(`${server.url}api/charts`)}, { method: 'POST', headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ file: 'EVIL', name: 'Evil', date: '1/1/1990', time: '1:00', am_pm: 'AM', zone: 'UT',
          latitude: '0N0', longitude: '0E0', zodiac: 'T', house_system: '1' }) })
        .then((r) => { document.title = 'answered ' + r.status; }, () => { document.title = 'refused'; });
    </script>`);
  });
  await new Promise((resolve) => site.listen(0, '127.0.0.1', resolve));
  await page.goto(`http://127.0.0.1:${site.address().port}/`);
  await expect(page).toHaveTitle('refused');
  site.close();
  const charts = await request.get(`${server.url}api/charts`);
  expect(charts.status(), await charts.text()).toBe(200);
  expect((await charts.json()).charts.map((c) => c.file)).not.toContain('EVIL');
});

test('every control is reached by the keyboard and labelled, and a place is picked with the keys', async ({ page }) => {
  await openPage(page, server.url);
  await page.getByRole('button', { name: 'New chart' }).click();
  await page.locator('#pairs summary').click();
  const controls = 'a[href], button, input, select, summary';
  // A group of radio buttons is one stop of the Tab key; the arrow keys move within it.
  const identity = (n) => (n.type === 'radio' ? `radio group ${n.name}` : n.id || n.getAttribute('aria-label') || n.textContent.trim());
  const expected = await page.locator(controls).evaluateAll((nodes, name) => nodes
    .filter((n) => !n.disabled && n.getClientRects().length > 0 && getComputedStyle(n).visibility !== 'hidden')
    .map((n) => new Function('n', `return (${name})(n)`)(n)), identity.toString());
  const unnamed = await page.locator(controls).evaluateAll((nodes) => nodes
    .filter((n) => n.getClientRects().length > 0)
    .filter((n) => {
      if (n.getAttribute('aria-label') || n.getAttribute('aria-labelledby')) return false;
      if (n.labels && n.labels.length > 0) return false;
      return n.textContent.trim() === '';
    }).map((n) => n.outerHTML));
  expect(unnamed).toEqual([]);
  await page.locator('body').focus();
  const reached = new Set();
  for (let n = 0; n < expected.length + 40; n++) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate((name) => new Function('n', `return (${name})(n)`)(document.activeElement),
      identity.toString()));
  }
  expect(expected.filter((name) => !reached.has(name))).toEqual([]);

  // The place from the keyboard alone.
  await page.getByLabel('Place', { exact: true }).focus();
  await page.keyboard.type('Paris, France');
  await expect(page.locator('#chart-place-list [role=option]').first()).toBeVisible();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await expect(page.getByLabel('Time zone', { exact: true })).toHaveValue('Europe/Paris');
  await expect(page.getByLabel('Latitude')).toHaveValue(/^48N5/);
});

test('a job the stages stop shows their message', async ({ page }) => {
  // The disk is full once a file reaches 3000 KB: enough for the atlas QXSETUP copies, too
  // little for the printed pages of ten years.
  const full = await startServer('full', [], 3000);
  try {
    await openPage(page, full.url);
    await enterChart(page, smith);
    // Every text the status line shows while the job runs.
    await page.evaluate(() => {
      window.shownStatus = [];
      const status = document.getElementById('job-status');
      new MutationObserver(() => window.shownStatus.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
    });
    await runJob(page, { chart: 'SMITH', from: '1985-01-01', to: '1994-12-31',
      options: ['Ingresses into the natal houses', 'Transit-transit contacts'] });
    await expect(page.locator('#job-status')).toContainText('The job failed');
    await expect(page.locator('#job-status')).toContainText('Printer output failed; the job stays in I!FCF.');
    await expect(page.locator('#job-status')).not.toContainText('Pausing');
    await expect(page.locator('#job-status')).toHaveAttribute('role', 'alert');
    await expect(page.locator('#result')).toBeHidden();
    const shown = await page.evaluate(() => window.shownStatus);
    expect(shown.some((t) => /^(Computing the ephemeris for 19\d\d|Reporting the days: \d+ of 3652)$/.test(t)), shown.join(' | ')).toBe(true);
  } finally {
    await full.stop();
  }
});
