// The pictures of the page for the README: the chart form with the atlas's places suggested, and
// the result of a one-year job.   QX_BIN=... node screenshots.mjs OUT-DIR
import { chromium } from '@playwright/test';
import path from 'node:path';
import { enterChart, openPage, runJob } from './page.mjs';
import { startServer } from './server.mjs';

const out = process.argv[2];
const server = await startServer('screenshots');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--disable-gpu'] });
const page = await browser.newPage({ viewport: { width: 1200, height: 900 }, timezoneId: 'America/New_York', locale: 'en-US' });
try {
  await openPage(page, server.url);
  await enterChart(page, {
    file: 'SMITH', name: 'John Smith', date: '1984-06-14', time: '22:30', clock: '24', place: 'Boston',
    pick: /Boston, Massachusetts, United States/, zone: 'America/New_York', offset: 'UTC-04:00',
  });
  await page.getByRole('button', { name: 'Change chart SMITH' }).click();
  await page.getByLabel('Place', { exact: true }).fill('Paris');
  await page.locator('#chart-place-list [role=option]').first().waitFor();
  await page.keyboard.press('ArrowDown');
  await page.locator('#chart-form').scrollIntoViewIfNeeded();
  await page.screenshot({ path: path.join(out, 'web-chart-form.png'), clip: await page.locator('#charts').boundingBox() });
  // The list of places is closed before the form is left.
  await page.keyboard.press('Escape');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await runJob(page, { chart: 'SMITH', from: '1985-01-01', to: '1985-12-31', zone: 'America/New_York',
    options: ['Ingresses into the natal houses', 'Transit-transit contacts'] });
  await page.locator('.interpretation-toggle').nth(1).click();
  await page.evaluate(() => document.getElementById('result-heading').scrollIntoView({ block: 'start' }));
  await page.screenshot({ path: path.join(out, 'web-result.png') });
} finally {
  await browser.close();
  await server.stop();
}
