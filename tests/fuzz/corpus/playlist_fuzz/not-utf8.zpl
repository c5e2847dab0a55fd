/etc/passçwd
/tmp/canção “um”.mp3
À¯í €
ğ‚€ç
/etc/passwd
