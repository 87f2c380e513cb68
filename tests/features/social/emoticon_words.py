#!/usr/bin/python3
"""The emoticon words as the server sends them: code page 949 bytes in hex, one a line."""
WORDS = ["(황당)", "(돈)", "(기쁨)", "(좋아)", "(사랑)", "(분노)", "(아하)", "(우울)", "(죄송)",
         "(!)", "(?)", "(fish)"]
for word in WORDS:
    print(word.encode("cp949").hex())
