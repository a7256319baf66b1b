#!/usr/bin/env bash
# Makes songs the way real collections hold them, for the tests and the benchmark of where the
# marks land: cover pictures, tags at both ends, VBR and ABR, three MPEG versions, a stream
# whose Info frame lies. Needs Debian's sox, lame, ffmpeg and perl.
#   tests/corpus/make_corpus.sh OUT_DIR
# Every song holds 50 s of quiet sound and then 50 s of loud sound: noise, so that each frame of
# it decodes to samples found nowhere else in the song (quieter, lame's low rates encode silence).
# sox synthesises repeatably (-R).
set -euo pipefail
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# base <rate> <channels> <wav> [quiet dB]: 50 s at -30 dB (or as given), then 50 s at -8 dB.
base() {
  local rate=$1 channels=$2 wav=$3 quiet=${4:--30}
  sox -R -D -r "$rate" -c "$channels" -n -b 16 "$work/quiet.wav" synth 50 pinknoise synth 50 sine amod 0.3 \
    gain "$quiet"
  sox -R -D -r "$rate" -c "$channels" -n -b 16 "$work/loud.wav" synth 50 pinknoise synth 50 sine mix 220 gain -8
  sox "$work/quiet.wav" "$work/loud.wav" "$wav"
}
lame_quiet() { lame --quiet --noreplaygain "$@"; }

# append_id3v1 <mp3> <title>: the 128-byte tag that ends so many files.
append_id3v1() {
  printf 'TAG%-30.30s%-30.30s%-30.30s%-4.4s%-30.30s\xff' "$2" "Ringlark" "Corpus" "2026" "" >> "$1"
}

# append_apev2 <mp3> <picture>: an APEv2 tag with a header, a title and the picture as a binary item.
append_apev2() {
  perl -e '
    local $/; open(my $f, "<:raw", $ARGV[0]) or die; my $picture = <$f>;
    sub item { my ($key, $value, $flags) = @_; pack("V V", length($value), $flags) . $key . "\x00" . $value }
    my $items = item("Title", "APE song", 0) . item("Cover Art (Front)", "cover.png\x00" . $picture, 2);
    my $size = length($items) + 32;
    sub frame { pack("a8 V V V V a8", "APETAGEX", 2000, $size, 2, $_[0], "") }
    binmode STDOUT; print frame(0xA0000000), $items, frame(0x80000000);
  ' "$2" >> "$1"
}

base 44100 2 "$work/44k.wav"
base 48000 2 "$work/48k.wav"
base 22050 1 "$work/22k.wav"
base 8000 1 "$work/8k.wav"
base 44100 2 "$work/near_silent.wav" -75
base 32000 2 "$work/32k.wav"
base 24000 2 "$work/24k.wav"

# CBR 128 kb/s with a 1 MB cover picture in its ID3v2 tag, and APEv2 (with a picture of its own)
# and ID3v1 at its end.
lame_quiet -b 128 "$work/44k.wav" "$work/cbr128.mp3"
ffmpeg -loglevel error -f lavfi -i "nullsrc=s=640x640,geq=random(1)*255:random(2)*255:random(3)*255" \
  -frames:v 1 -y "$work/cover.png"
ffmpeg -loglevel error -i "$work/cbr128.mp3" -i "$work/cover.png" -map 0:a -map 1:v -c copy \
  -disposition:v attached_pic -id3v2_version 3 -metadata title="Cover song" -metadata artist="Ringlark" \
  -y "$out/cover_cbr128.mp3"
head -c 184320 "$work/cover.png" > "$work/ape_picture"
append_apev2 "$out/cover_cbr128.mp3" "$work/ape_picture"
append_id3v1 "$out/cover_cbr128.mp3" "Cover song"

# VBR whose near-silent first half takes a fraction of the bytes of its loud second half.
lame_quiet -V 2 "$work/near_silent.wav" "$out/vbr_v2.mp3"
lame_quiet --abr 160 "$work/44k.wav" "$out/abr160.mp3"
lame_quiet -b 192 "$work/48k.wav" "$out/cbr_48k.mp3"
lame_quiet -m m -b 64 "$work/22k.wav" "$out/mpeg2_22k_mono.mp3"
lame_quiet -m m -b 16 "$work/8k.wav" "$out/mpeg25_8k_mono.mp3"
# 32 kHz with a CRC in every frame; MPEG-2 stereo at a variable bitrate.
lame_quiet -p -b 96 "$work/32k.wav" "$out/cbr32k_crc.mp3"
lame_quiet -V 5 "$work/24k.wav" "$out/mpeg2_24k_vbr.mp3"

# A download cut short in the middle of a frame, tagged afterwards: the Info frame counts frames
# that are not there, and the last frame's bytes run into the APEv2 tag behind it.
lame_quiet -V 4 "$work/44k.wav" "$work/whole.mp3"
head -c $(( $(stat -c %s "$work/whole.mp3") * 4 / 5 + 123 )) "$work/whole.mp3" > "$out/truncated_download.mp3"
append_apev2 "$out/truncated_download.mp3" "$work/ape_picture"
append_id3v1 "$out/truncated_download.mp3" "Truncated song"

# An Info frame that counts one frame more than the song holds, as some taggers leave it.
perl -e '
  local $/; open(my $f, "<:raw", $ARGV[0]) or die; my $song = <$f>;
  my $at = index($song, "Xing"); die "no Xing frame" if $at < 0;
  substr($song, $at + 8, 4) = pack("N", unpack("N", substr($song, $at + 8, 4)) + 1);
  binmode STDOUT; print $song;
' "$work/whole.mp3" > "$out/one_frame_too_many.mp3"

# Two songs, one after the other: the first one's Info frame counts only its own frames.
lame_quiet -b 160 "$work/44k.wav" "$work/first.mp3"
sox "$work/44k.wav" "$work/reversed.wav" reverse
lame_quiet -b 160 "$work/reversed.wav" "$work/second.mp3"
cat "$work/first.mp3" "$work/second.mp3" > "$out/concatenated.mp3"

# No Info frame and no tags: the bare stream.
lame_quiet -b 160 -t "$work/44k.wav" "$out/untagged.mp3"

# An ID3v2.4 tag that is unsynchronised and has a footer, holding a picture with 0xFF bytes in
# it; Lyrics3v2 and ID3v1 at the end.
lame_quiet -b 192 "$work/44k.wav" "$work/plain.mp3"
head -c 65536 "$work/cover.png" > "$work/picture"
perl -e '
  local $/; open(my $f, "<:raw", $ARGV[0]) or die; my $picture = <$f>;
  sub synchsafe { my $n = shift; pack("C4", ($n >> 21) & 127, ($n >> 14) & 127, ($n >> 7) & 127, $n & 127) }
  my $body = "\x00image/png\x00\x03\x00" . $picture;
  (my $unsynchronised = $body) =~ s/\xFF/\xFF\x00/g;
  # Frame flags: unsynchronisation (0x02) and data length indicator (0x01).
  my $frame = "APIC" . synchsafe(length($unsynchronised) + 4) . "\x00\x03" . synchsafe(length($body)) . $unsynchronised;
  my $header = "ID3\x04\x00\x90" . synchsafe(length($frame));
  (my $footer = $header) =~ s/^ID3/3DI/;
  binmode STDOUT; print $header, $frame, $footer;
' "$work/picture" > "$out/unsync_footer_lyrics3.mp3"
cat "$work/plain.mp3" >> "$out/unsync_footer_lyrics3.mp3"
lyrics="LYRICSBEGININD00003100EAL00010Ringlarked"
printf '%s%06dLYRICS200' "$lyrics" "${#lyrics}" >> "$out/unsync_footer_lyrics3.mp3"
append_id3v1 "$out/unsync_footer_lyrics3.mp3" "Lyrics song"
