// Draws Mermaid files to PNGs with mermaid-cli, all in one chromium: starting
// the browser is most of the time a diagram takes.
//
//   node render.mjs IN.mmd OUT.png [IN.mmd OUT.png ...]
//
// Prints "ok IN" or "FAILED IN: reason" for each pair and exits with 1 when
// any failed. The browser comes from puppeteer-config.json beside this file;
// the drawing options are mmdc's defaults with twice the pixels and a white
// background (mmdc -s 2 -b white).
import fs from "node:fs";
import path from "node:path";
import url from "node:url";
import puppeteer from "puppeteer";
import { run } from "@mermaid-js/mermaid-cli";

const here = path.dirname(url.fileURLToPath(import.meta.url));
const pairs = process.argv.slice(2);
if (pairs.length === 0 || pairs.length % 2 !== 0) {
  console.error("usage: node render.mjs IN.mmd OUT.png [IN.mmd OUT.png ...]");
  process.exit(2);
}

const puppeteerConfig = {
  headless: "shell", // as mmdc
  ...JSON.parse(fs.readFileSync(path.join(here, "puppeteer-config.json"), "utf-8")),
};
const parseMMDOptions = {
  mermaidConfig: { theme: "default" },
  backgroundColor: "white",
  viewport: { width: 800, height: 600, deviceScaleFactor: 2 },
};

const browser = await puppeteer.launch(puppeteerConfig);
let failed = 0;
try {
  for (let i = 0; i < pairs.length; i += 2) {
    const [input, output] = [pairs[i], pairs[i + 1]];
    try {
      fs.rmSync(output, { force: true });
      await run(input, output, { browser, quiet: true, parseMMDOptions });
      if (fs.statSync(output).size === 0) {
        throw new Error("empty PNG");
      }
      console.log(`ok ${input}`);
    } catch (error) {
      failed += 1;
      const reason = String(error && error.message ? error.message : error);
      console.log(`FAILED ${input}: ${reason.split("\n").slice(0, 6).join("\n    ")}`);
    }
  }
} finally {
  await browser.close();
}
process.exit(failed === 0 ? 0 : 1);
