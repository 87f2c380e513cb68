"""What the layering and namespace checks share: the README's folder lines."""


def folder_of(path, folders):
    """The longest listed folder that `path` lies in, or None."""
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best
