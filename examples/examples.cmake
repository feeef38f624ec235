# The examples that run on Linux only: each pins a line that a recorded Wine deviation changes (README,
# "Under Wine"). The Windows tests and the release package leave them out.
# None now: the Windows test platform sends a press only once its move has settled, so Wine brings no extra
# mouse move after it.
set(vlxr_linux_only_examples)
