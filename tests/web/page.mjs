// Steps on the page as a person takes them.
import { expect } from '@playwright/test';

export async function openPage(page, url) {
  await page.goto(url);
  await expect(page.locator('body[data-ready="true"]')).toHaveCount(1);
}

// A new chart through the form; the place is typed and picked from the atlas's suggestions.
export async function enterChart(page, chart) {
  await page.getByRole('button', { name: 'New chart' }).click();
  await page.getByLabel('Chart name in the working directory').fill(chart.file);
  await page.getByLabel('Name', { exact: true }).fill(chart.name);
  await page.getByLabel('Birth date').fill(chart.date);
  await page.getByLabel('Clock time').fill(chart.time);
  await page.getByLabel('Clock', { exact: true }).selectOption(chart.clock);
  await page.getByLabel('Place', { exact: true }).fill(chart.place);
  await page.getByRole('option', { name: chart.pick }).click();
  await expect(page.getByLabel('Time zone', { exact: true })).toHaveValue(chart.zone);
  await expect(page.locator('#chart-zone-offset')).toContainText(chart.offset);
  await page.getByRole('button', { name: 'Save the chart' }).click();
  await expect(page.locator(`#chart-list tr[data-chart="${chart.file}"]`)).toHaveCount(1);
}

export async function runJob(page, job) {
  await page.getByLabel('Transits compared against').selectOption(job.chart);
  await page.getByLabel('From', { exact: true }).fill(job.from);
  await page.getByLabel('To', { exact: true }).fill(job.to);
  if (job.zone) {
    await page.getByLabel('Another zone').check();
    await page.getByLabel('The other zone').fill(job.zone);
  }
  for (const option of job.options || []) await page.getByLabel(option).check();
  await page.getByRole('button', { name: 'Run the job' }).click();
  await expect(page.locator('#job-status')).toContainText(/Done in|failed|busy/, { timeout: 120000 });
}

// The phenomena the page shows, day by day, as the printed report has them.
export async function shownPhenomena(page) {
  return page.locator('#report .day').evaluateAll((days) => days.flatMap((day) => {
    const date = day.querySelector('.date').textContent;
    return [...day.querySelectorAll('.phenomenon')].map((p) => ({
      day: date,
      time: p.querySelector('.time').textContent,
      text: p.querySelector('.line').textContent,
      state: p.querySelector('.state').textContent,
    }));
  }));
}
