// Keeps the support library non-empty before the harness has files of its own.
