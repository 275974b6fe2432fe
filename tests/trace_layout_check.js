((view) => {
  // How the trace panel's text is laid out and copied, evaluated with a
  // trace shown in `view` (the page's window, or the window of a frame that
  // holds the page); the value is a list of problems, empty when there are
  // none. It reads what is drawn, not how the page draws it:
  //
  // - A number (digits, with a point and more digits or not) broken across
  //   two lines must end its first line in a mark: something drawn just
  //   after its last digit there that is no part of the text. Inside a
  //   line, no such mark may stand between two of its characters.
  // - A step's continuation lines start at least two characters to the
  //   right of where the step's text starts (after its two spaces), so
  //   that they cannot be taken for the next step.
  // - Copying a line of the trace (its heading or a step, selected from its
  //   first character to its line end) gives its exact text: the
  //   selection's text, which is what the browser copies, is the line's
  //   bytes without the CR LF.
  //
  // The page is scrolled to each number's break to look at it.
  // (The file is one function expression, comments inside, so that it can be
  // called as it is: `(${file})(window)`.)
  const doc = view.document;
  const text = doc.getElementById('trace-text');
  const problems = [];
  if (!text || text.hidden || text.textContent === '') return ['no trace shown'];

  // The lines of the trace as drawn: each displayed block, its characters
  // as [text node, offset] in order.
  const blocks = [...text.children].filter((block) => view.getComputedStyle(block).display !== 'none');
  const charsOf = (block) => {
    const chars = [];
    const walker = doc.createTreeWalker(block, view.NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (let i = 0; i < node.data.length; ++i) chars.push([node, i]);
    }
    return chars;
  };
  const rectOf = ([node, offset]) => {
    const range = doc.createRange();
    range.setStart(node, offset);
    range.setEnd(node, offset + 1);
    return range.getBoundingClientRect();
  };
  const below = (a, b) => b.top >= a.bottom - 1;  // b on a line after a's
  const charWidth = rectOf(charsOf(blocks[0])[0]).width;
  // What is drawn just after the character at `rect`, that is no part of the
  // text: the element hit there when it holds no text, else null.
  const markAfter = (rect) => {
    const hit = doc.elementFromPoint(rect.right + Math.min(2, charWidth / 3), (rect.top + rect.bottom) / 2);
    return hit && text.contains(hit) && hit.textContent === '' ? hit : null;
  };
  const inView = (chars, k) => {
    const rect = rectOf(chars[k]);
    if (rect.top < 0 || rect.bottom > view.innerHeight) view.scrollBy(0, rect.top - view.innerHeight / 2);
    return rectOf(chars[k]);
  };

  blocks.forEach((block, index) => {
    const chars = charsOf(block);
    const line = block.textContent.replace(/\r\n$/, '');
    const where = `trace line ${index + 1} ("${line.slice(0, 30)}…")`;

    for (const match of line.matchAll(/(?<![\w.])\d+(?:\.\d+)?(?!\w)/g)) {
      for (let k = match.index; k + 1 < match.index + match[0].length; ++k) {
        const rect = inView(chars, k);
        const broken = below(rect, rectOf(chars[k + 1]));
        const mark = markAfter(rect);
        const before = line.slice(match.index, k + 1);
        if (broken && !mark) {
          problems.push(`${where}: ${match[0]} broken after ${before} with no mark`);
        } else if (!broken && mark) {
          problems.push(`${where}: ${match[0]}: a mark after ${before}, inside a line`);
        }
      }
    }

    const first = rectOf(chars[0]);
    const textStart = line.search(/\S/);
    if (textStart > 0) {
      const start = rectOf(chars[textStart]);
      for (let k = 1; k < line.length; ++k) {
        const rect = rectOf(chars[k]);
        if (below(rectOf(chars[k - 1]), rect) && rect.left - start.left < 2 * charWidth - 0.5) {
          problems.push(`${where}: a continuation at ${(rect.left - first.left).toFixed(1)} px, ` +
            `less than two characters deeper than the step's text (${(start.left - first.left).toFixed(1)} px)`);
        }
      }
    }

    const selection = view.getSelection();
    const range = doc.createRange();
    range.setStart(chars[0][0], chars[0][1]);
    const end = chars[line.length] ?? chars.at(-1);
    range.setEnd(end[0], chars[line.length] ? end[1] : end[1] + 1);
    selection.removeAllRanges();
    selection.addRange(range);
    const copied = selection.toString();
    selection.removeAllRanges();
    if (copied !== line) problems.push(`${where}: copied as ${JSON.stringify(copied)}, not ${JSON.stringify(line)}`);
  });
  return problems;
})
