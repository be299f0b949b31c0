/* Menu theme "Classic": grey bar, raised look, arrows on submenu entries. */
var cmClassic =
{
	mainFolderLeft: '',
	mainFolderRight: '&nbsp;&#9662;',
	mainItemLeft: '',
	mainItemRight: '',
	folderLeft: '',
	folderRight: '&#9656;',
	itemLeft: '',
	itemRight: '',
	mainSpacing: 0,
	subSpacing: 0,
	delay: 300,
	offsetSubAdjust: [0, 0]
};

var cmClassicHSplit = [_cmNoClick, '<td colspan="3" class="ClassicMenuSplit"><div class="ClassicMenuSplit"></div></td>'];
var cmClassicMainHSplit = [_cmNoClick, '<td colspan="3" class="ClassicMenuSplit"><div class="ClassicMenuSplit"></div></td>'];
var cmClassicMainVSplit = [_cmNoClick, '<div class="ClassicMenuVSplit"></div>'];
