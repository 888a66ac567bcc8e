// Run to result on the web page: the click on "Run the job" to the report shown, each run of a
// one-year natal job whose year files the first (uncounted) run put into the cache.
import { chromium } from '@playwright/test';
import { enterChart, openPage, runJob } from './page.mjs';
import { startServer } from './server.mjs';

const runs = Number(process.argv[2] || 10);
const server = await startServer('bench');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--disable-gpu'] });
const page = await browser.newPage();
const job = { chart: 'SMITH', from: '1985-01-01', to: '1985-12-31', zone: 'America/New_York',
  options: ['Ingresses into the natal houses', 'Transit-transit contacts'] };
const times = [];
const jobSeconds = [];
try {
  await openPage(page, server.url);
  await enterChart(page, {
    file: 'SMITH', name: 'John Smith', date: '1984-06-14', time: '22:30', clock: '24', place: 'Boston',
    pick: /Boston, Massachusetts, United States/, zone: 'America/New_York', offset: 'UTC-04:00',
  });
  await runJob(page, job);  // fills the cache
  for (let n = 0; n < runs; n++) {
    const before = await page.locator('#result').getAttribute('data-job');
    const start = performance.now();
    await page.getByRole('button', { name: 'Run the job' }).click();
    await page.waitForFunction((old) => {
      const r = document.getElementById('result');
      return r.dataset.job && r.dataset.job !== old && document.querySelectorAll('.phenomenon').length > 0;
    }, before, { polling: 'raf', timeout: 120000 });
    times.push(performance.now() - start);
    const id = await page.locator('#result').getAttribute('data-job');
    const status = await (await page.request.get(`${server.url}api/jobs/${id}`)).json();
    jobSeconds.push(status.seconds * 1000);
  }
} finally {
  await browser.close();
  await server.stop();
}
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const phenomena = 'a one-year natal job, year files cached';
console.log(`web run to result (${phenomena}), ${runs} runs: ${times.map((t) => t.toFixed(0)).join(' ')} ms`);
console.log(`  best ${sorted(times)[0].toFixed(0)} ms, median ${median(times).toFixed(0)} ms; ` +
  `of which the run in the server (QXSETUP, QXJOB) median ${median(jobSeconds).toFixed(0)} ms`);
