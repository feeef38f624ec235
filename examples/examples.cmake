# The examples that run on Linux only: each pins a line that a recorded Wine deviation changes (README,
# "Under Wine"). The Windows tests and the release package leave them out.
set(vlxr_linux_only_examples
    com_drag_frames  # Wine brings one more mouse move, so one more COM frame, after a press that follows a move
)
