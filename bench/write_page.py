"""Writes the tables the bench printed into docs/performance.md, between the page's markers.

    write_page.py TABLES PAGE

TABLES is what bench.py printed: sections, each a "## " title line and its body up to
the next one. PAGE holds each section's body between a pair of whole-line markers,
invisible in the rendered page:

    <!-- bench: Machine -->
    (the body, replaced at every run)
    <!-- bench end: Machine -->

Only what lies between a pair of markers changes; every other byte of the page stays.
Every printed section must have exactly one pair and every pair a printed section, or
nothing is written: a page left with the figures of an older run beside a newer one's
would read as one run. The page is written to a temporary file beside it and renamed
over it, so that it is never found half-written.
"""

import os
import re
import shutil
import sys
import tempfile

MARKER = re.compile(r"<!-- bench( end)?: (.+?) -->")
# A line meant as a marker, however it is spelt: one the form above does not read is an
# error, not text to keep.
MARKER_LIKE = re.compile(r"\s*<!--\s*bench", re.IGNORECASE)


class PageError(Exception):
    pass


def begin_marker(title):
    return f"<!-- bench: {title} -->"


def end_marker(title):
    return f"<!-- bench end: {title} -->"


def printed_sections(printed):
    """The bench's printed sections as (title, body lines), in order; the body without
    the blank lines around it."""
    sections, title, body = [], None, []
    for number, line in enumerate(printed.splitlines(), 1):
        if line.startswith("## "):
            if title is not None:
                sections.append((title, body))
            title, body = line[3:].strip(), []
        elif title is None:
            if line.strip():
                raise PageError(f"the tables' line {number} comes before the first '## ' title: {line!r}")
        else:
            body.append(line)
    if title is not None:
        sections.append((title, body))
    if not sections:
        raise PageError("the tables hold no '## ' section")
    titles = [title for title, _ in sections]
    for title in titles:
        if titles.count(title) > 1:
            raise PageError(f"the tables hold the section '{title}' {titles.count(title)} times")
    return [(title, strip_blank_lines(body)) for title, body in sections]


def strip_blank_lines(lines):
    start, end = 0, len(lines)
    while start < end and not lines[start].strip():
        start += 1
    while end > start and not lines[end - 1].strip():
        end -= 1
    return lines[start:end]


def marked_spans(page):
    """Each marked section of the page as title -> (index of its begin line, index of its
    end line), in the page's lines with their endings kept; refuses a marker that is
    missing, doubled, out of order, misspelt or inside another section."""
    lines = page.splitlines(keepends=True)
    begins, ends, open_title = {}, {}, None
    for index, line in enumerate(lines):
        text = line.rstrip("\r\n")
        if not MARKER_LIKE.match(text):
            continue
        found = MARKER.fullmatch(text)
        if found is None:
            raise PageError(f"line {index + 1} looks like a bench marker but is not "
                            f"'{begin_marker('TITLE')}' or '{end_marker('TITLE')}': {text!r}")
        is_end, title = found.group(1) is not None, found.group(2)
        markers = ends if is_end else begins
        if title in markers:
            raise PageError(f"the marker {text!r} is there twice, lines {markers[title] + 1} and {index + 1}")
        markers[title] = index
        if is_end:
            if open_title != title:
                opened = f"'{open_title}' is open" if open_title else "no section is open"
                raise PageError(f"line {index + 1} ends the section '{title}' where {opened}")
            open_title = None
        else:
            if open_title is not None:
                raise PageError(f"line {index + 1} begins the section '{title}' inside '{open_title}', "
                                f"which has no end marker before it")
            open_title = title
    if open_title is not None:
        raise PageError(f"the section '{open_title}' (line {begins[open_title] + 1}) has no end marker "
                        f"'{end_marker(open_title)}'")
    return {title: (begins[title], ends[title]) for title in begins}


def with_sections(page, sections):
    """The page with each section's body between its markers."""
    spans = marked_spans(page)
    printed = [title for title, _ in sections]
    unmarked = [title for title in printed if title not in spans]
    if unmarked:
        raise PageError("the page has no markers for " + ", ".join(f"'{title}'" for title in unmarked)
                        + f" (a pair of whole lines '{begin_marker('TITLE')}' and '{end_marker('TITLE')}')")
    unprinted = [title for title in spans if title not in printed]
    if unprinted:
        raise PageError("the tables hold no section for the page's markers of "
                        + ", ".join(f"'{title}'" for title in unprinted))
    lines = page.splitlines(keepends=True)
    ending = "\r\n" if lines[0].endswith("\r\n") else "\n"
    bodies = dict(sections)
    # From the last section up, so that the earlier sections' line numbers hold.
    for title, (begin, end) in sorted(spans.items(), key=lambda item: item[1], reverse=True):
        body = [""] + bodies[title] + [""]
        lines[begin + 1:end] = [line + ending for line in body]
    return "".join(lines)


def write_page(path, sections):
    """Puts the sections into the page at path; on any fault the page is left as it was."""
    with open(path, encoding="utf-8", newline="") as page:
        text = page.read()
    written = with_sections(text, sections)
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(prefix=".bench-", suffix=".md", dir=folder)
    try:
        with os.fdopen(handle, "w", encoding="utf-8", newline="") as page:
            page.write(written)
            page.flush()
            os.fsync(page.fileno())
        shutil.copymode(path, temporary)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(arguments):
    if len(arguments) != 2:
        sys.exit("usage: write_page.py TABLES PAGE")
    tables, page = arguments
    try:
        with open(tables, encoding="utf-8") as printed:
            sections = printed_sections(printed.read())
        write_page(page, sections)
    except (PageError, OSError) as error:
        sys.exit(f"bench: {page} left as it was: {error}")
    print(f"bench: wrote {len(sections)} tables into {page}")


if __name__ == "__main__":
    main(sys.argv[1:])
