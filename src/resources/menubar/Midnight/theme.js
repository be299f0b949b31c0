/* Menu theme "Midnight": dark blue bar with light text; submenus fade in. */
var cmMidnight =
{
	mainFolderLeft: '',
	mainFolderRight: '',
	mainItemLeft: '',
	mainItemRight: '',
	folderLeft: '',
	folderRight: '&raquo;',
	itemLeft: '',
	itemRight: '',
	mainSpacing: 2,
	subSpacing: 0,
	delay: 200,
	offsetSubAdjust: [1, 0]
};
cmMidnight.effect = new CMFadingEffect(25, 20);

var cmMidnightHSplit = [_cmNoClick, '<td colspan="3"><div class="MidnightMenuSplit"></div></td>'];
var cmMidnightMainHSplit = [_cmNoClick, '<td colspan="3"><div class="MidnightMenuSplit"></div></td>'];
var cmMidnightMainVSplit = [_cmNoClick, '<div class="MidnightMenuVSplit"></div>'];
