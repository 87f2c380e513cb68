"""An independent server side of the proof handshake, written with PyNaCl.

Usage: proof_peer.py MODE SEED_HEX CLIENT_VALUE_HEX SIG_LABEL PROOF_LABEL KEY_LABEL
Listens on 127.0.0.1, prints "port N", serves one connection and prints what it saw.
"""
import hashlib
import os
import socket
import sys
import time

import nacl.bindings
import nacl.signing

LOW_ORDER_POINT = bytes.fromhex("e0eb7a7c3b41b8ae1656e3faf19fc46ada098deb9c32b1fd866205165f49b800")


def read_exact(conn, count, limit=5.0):
    data = b""
    end = time.monotonic() + limit
    while len(data) < count:
        conn.settimeout(max(0.01, end - time.monotonic()))
        try:
            chunk = conn.recv(count - len(data))
        except socket.timeout:
            return data
        if not chunk:
            return data
        data += chunk
    return data


def main():
    mode, seed_hex, value_hex, sig_label, proof_label, key_label = sys.argv[1:7]
    signer = nacl.signing.SigningKey(bytes.fromhex(seed_hex))
    client_value = bytes.fromhex(value_hex)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(5.0)
    print("port", listener.getsockname()[1], flush=True)
    conn, _ = listener.accept()

    hello = read_exact(conn, 36)
    if len(hello) != 36 or hello[:4] != b"VEK1":
        print("bad hello", flush=True)
        return 1
    client_public = hello[4:]
    if mode == "close":
        conn.close()
        print("closed", flush=True)
        return 0

    secret = os.urandom(32)
    server_public = nacl.bindings.crypto_scalarmult_base(secret)
    if mode == "low-order":
        server_public = LOW_ORDER_POINT
    elif mode == "zero-key":
        server_public = bytes(32)
    signed_client = client_public
    if mode == "other-client":
        signed_client = nacl.bindings.crypto_scalarmult_base(os.urandom(32))
    message = sig_label.encode() + signed_client + server_public
    signature = signer.sign(message).signature
    reply = server_public + signature

    if mode == "short":
        conn.sendall(reply[:95])
        read_exact(conn, 1, limit=5.0)  # wait until the client gives up and closes
        print("stalled", flush=True)
        return 0
    conn.sendall(reply)
    if mode != "good":
        rest = read_exact(conn, 32, limit=3.0)
        print("client sent", len(rest), flush=True)
        return 0

    shared = nacl.bindings.crypto_scalarmult(secret, client_public)
    expected = hashlib.sha512(proof_label.encode() + client_value + shared + client_public + server_public).digest()[:32]
    proof = read_exact(conn, 32)
    if len(proof) != 32:
        print("client sent", len(proof), flush=True)
        return 0
    print("proof", "ok" if proof == expected else "bad", flush=True)
    key = hashlib.sha512(key_label.encode() + shared + client_public + server_public).digest()[:16]
    print("key", key.hex(), flush=True)
    # A game packet right behind the proof must reach the client's buffer intact.
    conn.sendall(b"\x2a")
    read_exact(conn, 1, limit=3.0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
