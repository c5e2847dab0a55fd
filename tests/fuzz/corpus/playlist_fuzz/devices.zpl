/tmp/folder.mp3
/dev/null
/tmp/pipe.mp3
