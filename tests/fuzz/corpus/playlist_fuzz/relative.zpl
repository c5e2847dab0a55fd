one.mp3
./sub/../one.mp3
