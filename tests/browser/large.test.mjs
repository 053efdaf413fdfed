// The report page for 10,000 computers in a real browser: the large lists are
// drawn a page at a time, yet searching, sorting, the tiles and the links reach
// every computer. Usage: node large.test.mjs PATH/TO/report_pages
// The expected names and counts follow from how report_pages makes up its
// organisation: computers PC-00001 to PC-10000; the 400th, 800th... unreadable;
// each 40th otherwise old; the 501st, 1501st... empty; 30 programs on each other.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium, openPage, typeInto } from "./chromium.mjs";

const [reportPages] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), "synthese-large-"));
const file = join(folder, "synthese.html");
const count = 10000;
const name = (index) => `PC-${String(index + 1).padStart(5, "0")}`;
const all = Array.from({ length: count }, (_, index) => index);
const unreadable = all.filter((index) => index % 400 === 399).map(name);

let chromium, page;
before(async () => {
  execFileSync(reportPages, ["scale", String(count), file, "30"]);
  chromium = await launchChromium();
  ({ page } = await openPage(chromium, pathToFileURL(file).href));
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

const shown = () => page.$$eval("#liste-postes > tbody > tr .poste", (links) => links.map((a) => a.textContent));
const pager = () => page.$eval("#liste-postes + .pages output", (output) => output.textContent);
const counter = () => page.$eval("input[data-table=liste-postes] + output", (output) => output.textContent);
const go = async (hash) => {
  await page.evaluate((hash) => { location.hash = hash; }, hash);
  await page.waitForFunction((hash) => location.hash === hash, {}, hash);
};

test("a page of computers at a time, and the next one", async () => {
  assert.equal(await pager(), "1\u2013100 sur 10\u00a0000");
  assert.deepEqual(await shown(), all.slice(0, 100).map(name));
  await page.$eval("#liste-postes + .pages button:last-child", (button) => button.click());
  assert.equal(await pager(), "101\u2013200 sur 10\u00a0000");
  assert.deepEqual(await shown(), all.slice(100, 200).map(name));
});

test("the unreadable tile filters the whole list", async () => {
  await go("#postes-illisible");
  assert.deepEqual(await shown(), unreadable);
  assert.equal(await counter(), `${unreadable.length} sur 10\u00a0000`);
  await go("#postes-ancien");
  const old = all.filter((index) => index % 40 === 39 && index % 400 !== 399);
  assert.equal(await counter(), `${old.length} sur 10\u00a0000`);
  assert.deepEqual(await shown(), old.slice(0, 100).map(name));
});

test("a link to a computer far down clears the filters, finds its page and opens it", async () => {
  await go("#c9876");
  assert.equal(await counter(), "");
  assert.equal(await pager(), "9\u00a0801\u20139\u00a0900 sur 10\u00a0000");
  assert.equal(await page.$eval("#c9876 .poste", (a) => a.textContent), name(9875));
  assert.equal(await page.$$eval("#c9876 .programmes-du-poste tbody tr", (rows) => rows.length), 30);
});

test("sorting and searching run over every computer", async () => {
  await page.click("#liste-postes th:nth-child(1) button");  // by name, ascending
  await page.click("#liste-postes th:nth-child(1) button");  // then descending
  assert.deepEqual((await shown()).slice(0, 3), [name(9999), name(9998), name(9997)]);
  await typeInto(page, "input[data-table=liste-postes]", "pc-0999");
  assert.deepEqual(await shown(), all.slice(9989, 9999).reverse().map(name));
  assert.equal(await counter(), "10 sur 10\u00a0000");
  await page.$eval("input[data-table=liste-postes]", (input) => {
    input.value = "";
    input.dispatchEvent(new Event("input"));
  });
  await page.click("#liste-postes th:nth-child(4) button");  // by number of programs, the fewest first
  const empty = all.filter((index) => index % 1000 === 500).map(name);
  assert.deepEqual((await shown()).slice(0, unreadable.length + empty.length), [...unreadable, ...empty],
    "no count for the unreadable ones, then none for the empty ones");
});

test("a program opens onto all its computers, the very ones whose view lists it", async () => {
  await go("#p200");
  const [program, listed, counted] = await page.$eval("#p200", (row) => [row.querySelector("summary").textContent,
    row.querySelector("details p").textContent.split(", "), Number(row.cells[1].textContent.replace(/\D/g, ""))]);
  assert.equal(listed.length, counted);
  assert.deepEqual(listed, [...listed].sort(), "in the computers' order");
  assert.equal(new Set(listed).size, listed.length, "each once");
  // The first three listed have the program in their own view; the computers between them do not.
  const at = (k) => Number(listed[k].slice(3)) - 1;
  const seen = [...new Set([at(0), ...all.slice(at(0) + 1, Math.min(at(2), at(0) + 12)), at(1), at(2)])];
  for (const index of seen) {
    await go(`#c${index + 1}`);
    const has = await page.$$eval(`#c${index + 1} .programmes-du-poste td:first-child`,
      (cells, program) => cells.some((cell) => cell.textContent === program), program);
    assert.equal(has, listed.includes(name(index)), name(index));
  }
});
