"""One session of the real program in the world against the scripted game server program,
as the world's end-to-end scripts run it: the server with its profile, the package with the
scene a script writes, an automatic login, the player's settings, the script's steps, and
the server's lines kept beside the screenshots."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters_end_to_end as characters  # noqa: E402
import client_into_game  # noqa: E402
import kit_client  # noqa: E402
from kit_client import Client  # noqa: E402


def play(program, server_program, root, shots, login, settings, write, steps):
    """Runs `steps(c, server)` in one session. `login` is (user, password, further lines of
    login.txt), `settings` the player's settings file, `write(packed)` writes the scene."""
    user, password, more = login
    os.makedirs(os.path.join(root, "packed", "config"))
    profile = os.path.join(root, "packed", "config", "profile")
    server = client_into_game.Server(server_program, profile, password, ["--unplaced"])
    try:
        packed = kit_client.package(root, server.settings, None)
        characters.draw_more_pictures(packed)
        write(packed)
        with open(os.path.join(packed, "config", "login.txt"), "w") as f:
            f.write("user=%s\npassword=%s\nautologin=1\n%s" % (user, password, more))
        private = os.path.join(root, "data", "Private")
        os.makedirs(private, mode=0o700)
        with open(os.path.join(private, "settings.txt"), "w") as f:
            f.write(settings)
        c = Client(program, packed, os.path.join(root, "data"), shots)
        try:
            steps(c, server)
            c.quit_request()
        finally:
            c.kill()
        print("ok (server saw %d lines)" % len(server.seen))
    except SystemExit:
        kit_client.show_last_log()
        raise
    finally:
        server.end()
        # The chat lines keep the client's bytes (escaped): written back as those bytes.
        with open(os.path.join(shots, "server_lines.txt"), "w", errors="surrogateescape") as f:
            f.write("\n".join(server.seen) + "\n")


def fixture_models():
    """The folder of the fixture figures the scenes use; the script is skipped (77) without
    them."""
    models = os.path.join(characters.FIXTURES, "models")
    if not os.path.exists(os.path.join(models, "greenman.glb")):
        print("SKIP: no fixture models in %s" % models)
        sys.exit(77)
    return models


def main(run):
    """The scripts' entry: PROGRAM SERVER [SHOTS] from the command line; skipped (77) without
    the fixture figures; `run(program, server_program, work, models, shots)`."""
    program, server_program = sys.argv[1], sys.argv[2]
    kit_client.require(("xdotool",), "xdotool")
    models = fixture_models()
    with kit_client.work_and_shots(sys.argv) as (work, shots):
        run(program, server_program, work, models, shots)
