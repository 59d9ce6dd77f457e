"""The desktop driver: pta and the training terminal on an X display, driven as an
agent meets them, for the scripts (the unattended rehearsal, the replay's agent, the
bench) and the end-to-end tests.

pta's windows are told apart by what its run log says was shown (windows.py), never by
their sizes; the agent who accepts everything answers them so (agent.py); how a road
ended is read from the run log by the rule in road-ends.txt, which the road tests read
too (roadend.py).

The package is imported from the scripts folder: a script of scripts/ finds it beside
itself, and everything else runs with that folder on PYTHONPATH (the test command sets
it for its Python tests; scripts/bench.sh for the bench):

    PYTHONPATH=scripts python3 tests/e2e/test_issuing_the_pta.py
"""

from .agent import AcceptingAgent, checked_again_after_the_last_change, mco_keys, tst_keys, tsts_shown
from .display import (DisplayError, copied_text, is_tool_window, poll, press, screenshot, visible_windows,
                      window_geometry, window_name, xdotool)
from .roadend import end_of, ending, ends_as
from .runlog import RunLog, WINDOWS, entry_sent, log_events, message_text, window_kind
from .scenario import Plan
from .windows import MCO_LIST, PTA_DIALOG, SCRIPT_TITLE, TST_LIST, Desktop, caption_of, captioned
