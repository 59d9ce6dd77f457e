"""What a scenario plans for its road (docs/scenarios.md): how it ends, the entries it
sends, and the last IR at which its central side acts. The training terminal's loader
has checked the lines already; this reads them as it does, in any case, without
refusing any."""


class Plan:
    def __init__(self, path):
        # The expect line's end: (name, message), as roadend names ends; None without one.
        self.expected = None
        # The entries of the sends line, each by how it begins; None without one.
        self.sends = None
        self.last_retrieval = 0
        with open(path, encoding="ascii", errors="replace") as scenario:
            for line in scenario:
                if line[:1].isspace():
                    continue
                keyword, _, rest = line.strip().partition(" ")
                keyword, rest = keyword.lower(), " ".join(rest.split())
                if keyword == "expect" and rest:
                    kind, _, message = rest.partition(" ")
                    self.expected = ("message", message) if kind.lower() == "message" else (rest.lower(), "")
                elif keyword == "sends" and rest:
                    self.sends = [] if rest.lower() == "nothing" else [entry.strip().upper()
                                                                       for entry in rest.split(";")]
                elif keyword == "central" and rest and rest.split()[0].isdigit():
                    self.last_retrieval = max(self.last_retrieval, int(rest.split()[0]))
