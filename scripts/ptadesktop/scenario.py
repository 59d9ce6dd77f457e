"""What a scenario plans for its road (docs/scenarios.md): how it ends, the entries it
sends, and the last IR at which its central side acts. The training terminal's loader
has checked the lines already; this reads them as it does, in any case, without
refusing any."""


class Plan:
    def __init__(self, path):
        # The expect line's end: (name, message), (name, error number) for an error, as
        # roadend names ends; None without one.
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
                    if kind.lower() == "message":
                        self.expected = ("message", message)
                    elif kind.lower() == "error" and message.isdigit():
                        self.expected = ("error", int(message))
                    else:
                        self.expected = (rest.lower(), "")
                elif keyword == "sends" and rest:
                    self.sends = [] if rest.lower() == "nothing" else [entry.strip().upper()
                                                                       for entry in rest.split(";")]
                elif keyword == "central" and rest and rest.split()[0].isdigit():
                    self.last_retrieval = max(self.last_retrieval, int(rest.split()[0]))
