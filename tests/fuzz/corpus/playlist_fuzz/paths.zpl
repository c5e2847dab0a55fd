/tmp/one.mp3
/tmp/gone.mp3

/tmp/dois ç.wav
