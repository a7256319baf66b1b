<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ringlark</name>
    <message>
        <source>Ringlark - Veltrano荣誉出品</source>
        <translation>Ringlark - by Veltrano</translation>
    </message>
    <message>
        <source>音乐文件：</source>
        <translation>Song file:</translation>
    </message>
    <message>
        <source>浏览文件</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>播放音乐</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>暂停播放</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续播放</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>停止播放■</source>
        <translation>Stop ■</translation>
    </message>
    <message>
        <source>歌曲时间：</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>播放时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>设置起点</source>
        <translation>Set start</translation>
    </message>
    <message>
        <source>设置终点</source>
        <translation>Set end</translation>
    </message>
    <message>
        <source>移动起点：%1 / %2 一帧，%3 / %4 半秒</source>
        <translation>Move the start: %1 / %2 by one frame, %3 / %4 by half a second</translation>
    </message>
    <message>
        <source>移动终点：%1 / %2 一帧，%3 / %4 半秒</source>
        <translation>Move the end: %1 / %2 by one frame, %3 / %4 by half a second</translation>
    </message>
    <message>
        <source>试听铃声</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>保存铃声</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>起点时间：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>终点时间：</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>mp3文件</source>
        <translation>MP3 files</translation>
    </message>
    <message>
        <source>文件夹“%1”不存在。</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>“%1”已经存在。
要替换它吗？</source>
        <translation>“%1” already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>还没有选择歌曲。请点“浏览文件”选一首 MP3 歌曲，或在“音乐文件”框里输入它的路径。</source>
        <translation>No song has been chosen yet. Click “Browse…” to pick an MP3 song, or type its path into the “Song file” box.</translation>
    </message>
    <message>
        <source>无法播放这个文件：</source>
        <translation>This file cannot be played:</translation>
    </message>
    <message>
        <source>找不到这个文件。</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是歌曲。</source>
        <translation>This is a folder, not a song.</translation>
    </message>
    <message>
        <source>这个文件是空的（0 字节）。</source>
        <translation>The file is empty (0 bytes).</translation>
    </message>
    <message>
        <source>没有读取这个文件的权限。</source>
        <translation>You have no permission to read this file.</translation>
    </message>
    <message>
        <source>这个文件不是 MP3 音频。</source>
        <translation>The file is not MP3 audio.</translation>
    </message>
    <message>
        <source>声音输出已满，无法再打开一首歌曲。</source>
        <translation>The sound output is full: no further song can be opened.</translation>
    </message>
    <message>
        <source>这首歌由不同格式（采样率或声道数）的片段拼接而成，无法准确标记。</source>
        <translation>The song is joined from pieces of different formats (sample rate or channels), so marks cannot be placed exactly in it.</translation>
    </message>
    <message>
        <source>打开这首歌时出了错：</source>
        <translation>Something went wrong while opening the song:</translation>
    </message>
    <message>
        <source>还没有铃声可以保存。</source>
        <translation>There is no ringtone to save yet.</translation>
    </message>
    <message>
        <source>先播放歌曲，在铃声开始的地方点“设置起点”，在结束的地方点“设置终点”，然后再点“保存铃声”。</source>
        <translation>Play the song, click “Set start” where the ringtone should begin and “Set end” where it should end, then click “Save”.</translation>
    </message>
    <message>
        <source>这是正在剪辑的歌曲，铃声不能保存在它上面：</source>
        <translation>This is the song being cut; the ringtone cannot be saved over it:</translation>
    </message>
    <message>
        <source>请换一个文件名。</source>
        <translation>Please choose another name.</translation>
    </message>
    <message>
        <source>铃声没有保存。</source>
        <translation>The ringtone was not saved.</translation>
    </message>
    <message>
        <source>文件正被另一个程序使用</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>磁盘已满：设备上没有剩余空间</source>
        <translation>The disk is full: no space is left on the device</translation>
    </message>
    <message>
        <source>没有在这里写入文件的权限</source>
        <translation>You have no permission to write a file here</translation>
    </message>
    <message>
        <source>这个位置是只读的</source>
        <translation>This place is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在了</source>
        <translation>The folder no longer exists</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>这个名字是一个文件夹</source>
        <translation>This name is a folder</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>设备读写出错</source>
        <translation>The device failed to read or write</translation>
    </message>
    <message>
        <source>没有文件名</source>
        <translation>There is no file name</translation>
    </message>
    <message>
        <source>文件是只读的</source>
        <translation>The file is read-only</translation>
    </message>
    <message>
        <source>无法从这首歌剪出铃声：</source>
        <translation>No ringtone can be cut from this song:</translation>
    </message>
    <message>
        <source>它已不存在，或已不是一个普通文件。</source>
        <translation>It is gone, or is no longer an ordinary file.</translation>
    </message>
</context>
</TS>
