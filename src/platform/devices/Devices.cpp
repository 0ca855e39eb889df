// Serial card reader, sound and the assistant character.
