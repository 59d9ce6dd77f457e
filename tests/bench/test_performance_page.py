"""docs/performance.md against the shipped roads, and the bench's step that writes its
tables into the page, on scratch copies of the page; no bench is run."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

# bench/ is on PYTHONPATH, as the test command sets it.
import write_page

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
PAGE = os.path.join(SOURCE, "docs", "performance.md")
WRITER = os.path.join(SOURCE, "bench", "write_page.py")

# The page's sections that hold a table of one row per road.
ROAD_TABLES = ("Host entries per PTA", "Entries each road requires")
ROADS = sorted(name for name in os.listdir(os.path.join(SOURCE, "scenarios")) if name.endswith(".scn"))
MARKED = re.compile(r"^(<!-- bench: (.+?) -->\n)(.*?)^(<!-- bench end: \2 -->)$", re.M | re.S)


def read(path):
    with open(path, encoding="utf-8", newline="") as page:
        return page.read()


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="") as page:
        page.write(text)


def section(page, title):
    """The lines under the heading with the title, up to the next heading."""
    found = re.search(r"^#+ " + re.escape(title) + r"\n(.*?)(?=^#|\Z)", page, re.M | re.S)
    return found.group(1).splitlines() if found else None


def road_table_faults(page, roads):
    """What each road table of the page lacks or holds beyond the roads, one line each."""
    faults = []
    for title in ROAD_TABLES:
        lines = section(page, title)
        rows = [[cell.strip() for cell in line.strip().strip("|").split("|")]
                for line in lines or [] if line.startswith("|")]
        if not rows or rows[0][0] != "road":
            faults.append(f"'{title}': no table whose first column is 'road'")
            continue
        named = [row[0] for row in rows[2:]]
        faults += [f"'{title}': no row for {road}" for road in roads if road not in named]
        faults += [f"'{title}': a row for {name}, which is no shipped scenario" for name in named
                   if name not in roads]
        faults += [f"'{title}': {name} has {named.count(name)} rows" for name in sorted(set(named))
                   if named.count(name) > 1]
    return faults


def printed(sections):
    """Sections as the bench prints them."""
    lines = []
    for title, body in sections:
        lines += [f"## {title}", ""] + body + [""]
    return "\n".join(lines) + "\n"


def own_sections(page):
    """The page's marked sections with the bodies they hold now."""
    return [(found.group(2), write_page.strip_blank_lines(found.group(3).splitlines()))
            for found in MARKED.finditer(page)]


def line_of(page, line):
    """The number of the page's first line that is the line given."""
    return page.splitlines().index(line.rstrip("\n")) + 1


def without_bodies(page):
    return MARKED.sub(lambda found: found.group(1) + found.group(4), page)


class PerformancePage(unittest.TestCase):
    def test_every_road_table_names_every_shipped_road_once(self):
        self.assertEqual(road_table_faults(read(PAGE), ROADS), [])

    def test_a_road_missing_gone_or_doubled_in_a_road_table_is_named(self):
        page = read(PAGE)
        bench_row = next(line for line in page.splitlines(keepends=True) if line.startswith("| demo.scn | 14 | 14 |"))
        required_row = next(line for line in page.splitlines(keepends=True) if line.startswith("| demo.scn | 14 | IR"))
        cases = [
            ("the bench's row dropped", page.replace(bench_row, ""),
             ["'Host entries per PTA': no row for demo.scn"]),
            ("the required entries' row dropped", page.replace(required_row, ""),
             ["'Entries each road requires': no row for demo.scn"]),
            ("a road that is gone", page.replace(bench_row, bench_row + bench_row.replace("demo.scn", "gone.scn")),
             ["'Host entries per PTA': a row for gone.scn, which is no shipped scenario"]),
            ("a row twice", page.replace(required_row, required_row * 2),
             ["'Entries each road requires': demo.scn has 2 rows"]),
            ("the road column renamed", page.replace("| road | entries sent |", "| scenario | entries sent |"),
             ["'Host entries per PTA': no table whose first column is 'road'"]),
            ("the section gone", page.replace("## Entries each road requires", "## Entries"),
             ["'Entries each road requires': no table whose first column is 'road'"]),
        ]
        # Beyond what the page as it stands lacks, which the test above names.
        standing = road_table_faults(page, ROADS)
        for name, edited, faults in cases:
            with self.subTest(name):
                self.assertNotEqual(edited, page)
                self.assertEqual([fault for fault in road_table_faults(edited, ROADS) if fault not in standing],
                                 faults)
        # A road shipped but not yet on the page is named in both tables.
        self.assertEqual([fault for fault in road_table_faults(page, ROADS + ["new-road.scn"])
                          if fault not in standing],
                         [f"'{title}': no row for new-road.scn" for title in ROAD_TABLES])


class PageWriter(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="performance-page-")
        self.addCleanup(shutil.rmtree, self.folder)
        self.page = os.path.join(self.folder, "performance.md")
        shutil.copy(PAGE, self.page)
        os.chmod(self.page, 0o664)
        self.original = read(PAGE)
        self.sections = own_sections(self.original)

    def leftovers(self):
        return sorted(set(os.listdir(self.folder)) - {"performance.md", "tables.md"})

    def test_the_page_holds_a_marked_section_for_each_table_the_bench_prints(self):
        self.assertEqual([title for title, _ in self.sections],
                         ["Machine", "Start and memory against a bare Qt program", "Where the start goes",
                          "The host's answers alone", "Host entries per PTA",
                          "A whole PTA with 300 ms on every answer", "Bookings larger than the demo",
                          "Entries each road requires"])

    def test_each_table_goes_between_its_markers_and_every_other_byte_stays(self):
        fresh = [(title, [f"| fresh | {title} |", "|---|---|", f"| row | {number} |"])
                 for number, (title, _) in enumerate(self.sections)]
        write_page.write_page(self.page, fresh)
        written = read(self.page)
        self.assertEqual(without_bodies(written), without_bodies(self.original))
        self.assertEqual([(found.group(2), found.group(3)) for found in MARKED.finditer(written)],
                         [(title, "\n" + "\n".join(body) + "\n\n") for title, body in fresh])
        self.assertEqual(os.stat(self.page).st_mode & 0o777, 0o664)
        self.assertEqual(self.leftovers(), [])

    def test_the_page_written_with_the_tables_it_holds_is_unchanged(self):
        write_page.write_page(self.page, write_page.printed_sections(printed(self.sections)))
        self.assertEqual(read(self.page), self.original)

    def test_a_bad_marker_or_a_short_set_of_tables_leaves_the_page_as_it_was(self):
        machine = "<!-- bench: Machine -->\n"
        machine_end = "<!-- bench end: Machine -->\n"
        last_end = "<!-- bench end: Entries each road requires -->\n"
        pair = re.search(r"^<!-- bench: Machine -->\n.*?^<!-- bench end: Machine -->\n", self.original,
                         re.M | re.S).group(0)
        page, sections = self.original, self.sections
        cases = [
            ("the begin marker missing", page.replace(machine, ""), sections,
             "ends the section 'Machine' where no section is open"),
            ("an end marker missing", page.replace(machine_end, ""), sections,
             "begins the section 'Start and memory against a bare Qt program' inside 'Machine'"),
            ("the last end marker missing", page.replace(last_end, ""), sections,
             "the section 'Entries each road requires' (line {}) has no end marker".format(
                 line_of(page, "<!-- bench: Entries each road requires -->"))),
            ("both markers missing", page.replace(machine, "").replace(machine_end, ""), sections,
             "the page has no markers for 'Machine'"),
            ("a pair twice", page.replace("## What the figures say", pair + "\n## What the figures say"),
             sections, "the marker '<!-- bench: Machine -->' is there twice, lines {} and {}".format(
                 line_of(page, machine), line_of(page, "## What the figures say"))),
            ("end before begin", page.replace(machine, "\0").replace(machine_end, machine).replace("\0", machine_end),
             sections, "ends the section 'Machine' where no section is open"),
            ("a misspelt marker", page.replace(machine, "<!--bench: Machine-->\n"), sections,
             f"line {line_of(page, machine)} looks like a bench marker"),
            ("markers of a table the bench no longer prints",
             page.replace("## What the figures say", "<!-- bench: Gone -->\n<!-- bench end: Gone -->\n\n"
                          "## What the figures say"), sections,
             "the tables hold no section for the page's markers of 'Gone'"),
            ("the bench stopped before its last table", page, sections[:-1],
             "the tables hold no section for the page's markers of 'Entries each road requires'"),
            ("a table the page has no place for", page, sections + [("Newer figures", ["| a |"])],
             "the page has no markers for 'Newer figures'"),
        ]
        for name, edited, tables, message in cases:
            with self.subTest(name):
                write(self.page, edited)
                with self.assertRaises(write_page.PageError) as refused:
                    write_page.write_page(self.page, tables)
                self.assertIn(message, str(refused.exception))
                self.assertEqual(read(self.page), edited)
                self.assertEqual(self.leftovers(), [])

    def test_tables_the_bench_cannot_have_printed_are_refused(self):
        cases = [
            ("nothing", "", "the tables hold no '## ' section"),
            ("text before the first title", "Traceback (most recent call last):\n## Machine\n",
             "the tables' line 1 comes before the first '## ' title"),
            ("a section twice", printed(self.sections[:1] * 2), "the tables hold the section 'Machine' 2 times"),
        ]
        for name, tables, message in cases:
            with self.subTest(name):
                with self.assertRaises(write_page.PageError) as refused:
                    write_page.printed_sections(tables)
                self.assertIn(message, str(refused.exception))

    def test_a_failed_rename_leaves_the_page_whole_and_no_temporary_file(self):
        fresh = [(title, ["| fresh |"]) for title, _ in self.sections]
        with mock.patch.object(write_page.os, "replace", side_effect=OSError("no room on the disk")):
            with self.assertRaises(OSError):
                write_page.write_page(self.page, fresh)
        self.assertEqual(read(self.page), self.original)
        self.assertEqual(self.leftovers(), [])

    def test_the_writing_step_as_the_bench_script_runs_it(self):
        tables = os.path.join(self.folder, "tables.md")
        fresh = [(title, [f"| fresh | {title} |"]) for title, _ in self.sections]
        write(tables, printed(fresh))
        done = subprocess.run([sys.executable, WRITER, tables, self.page], capture_output=True, text=True)
        self.assertEqual((done.returncode, done.stdout, done.stderr),
                         (0, f"bench: wrote 8 tables into {self.page}\n", ""))
        self.assertEqual(own_sections(read(self.page)), fresh)

        write(tables, printed(fresh[:-1]))
        before = read(self.page)
        refused = subprocess.run([sys.executable, WRITER, tables, self.page], capture_output=True, text=True)
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stdout, "")
        self.assertRegex(refused.stderr, rf"^bench: {re.escape(self.page)} left as it was: the tables hold no "
                                         r"section for the page's markers of 'Entries each road requires'\n$")
        self.assertEqual(read(self.page), before)


if __name__ == "__main__":
    unittest.main()
