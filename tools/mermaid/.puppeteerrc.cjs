// Puppeteer never downloads a browser of its own here: the docs check runs
// Debian's chromium (puppeteer-config.json).
module.exports = { skipDownload: true };
