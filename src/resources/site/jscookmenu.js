/*
 * jscookmenu.js - draws a drop-down menu bar from a nested item array.
 *
 * An item is [icon, text, url, target, description, subitem, subitem, ...].
 * _cmSplit stands for a separator; [_cmNoClick, html] is a row of plain HTML
 * that does nothing when clicked.
 *
 *   cmDraw(elementId, items, orientation, properties, prefix)
 *
 * orientation: 'h' or 'v' for the main bar, then 'b' (below) or 'u' (above)
 * and 'r' (right) or 'l' (left) for where submenus open.
 * properties: mainFolderLeft, mainFolderRight, mainItemLeft, mainItemRight,
 * folderLeft, folderRight, itemLeft, itemRight (HTML beside the texts),
 * mainSpacing, subSpacing (cell spacing), delay (milliseconds before an
 * abandoned menu closes), offsetSubAdjust ([x, y] for nested submenus) and
 * an optional effect object with show(div) and hide(div).
 * prefix: the start of every class name (prefix + 'Menu', 'MainItem',
 * 'MainItemHover', 'MainItemActive', 'SubMenu', 'SubMenuTable', 'MenuItem',
 * 'MenuItemHover', 'MenuItemActive'); separators come from the variables
 * 'cm' + prefix + 'HSplit', 'MainHSplit' and 'MainVSplit'.
 */

var _cmNoAction = {};
var _cmNoClick = {};
var _cmSplit = {};

/* Fades a submenu in: opacity grows by speed percent every delay ms. */
function CMFadingEffect(speed, delay)
{
	this.speed = speed > 0 ? speed : 30;
	this.delay = delay > 0 ? delay : 50;
}

CMFadingEffect.prototype.show = function (div)
{
	var step = this.speed, opacity = 0;
	cmStopEffect(div);
	div.style.opacity = '0';
	div.style.visibility = 'visible';
	div.cmEffectTimer = setInterval(function () {
		opacity = Math.min(100, opacity + step);
		div.style.opacity = String(opacity / 100);
		if (opacity >= 100)
			cmStopEffect(div);
	}, this.delay);
};

CMFadingEffect.prototype.hide = function (div)
{
	cmStopEffect(div);
	div.style.visibility = 'hidden';
	div.style.opacity = '';
};

/* Slides a submenu open from its top edge, speed pixels every 10 ms. */
function CMSlidingEffect(speed)
{
	this.speed = speed > 0 ? speed : 8;
}

CMSlidingEffect.prototype.show = function (div)
{
	var step = this.speed, shown = 0, height = div.offsetHeight;
	cmStopEffect(div);
	div.style.clipPath = 'inset(0 0 100% 0)';
	div.style.visibility = 'visible';
	div.cmEffectTimer = setInterval(function () {
		shown = Math.min(height, shown + step);
		div.style.clipPath = 'inset(0 0 ' + (height - shown) + 'px 0)';
		if (shown >= height) {
			cmStopEffect(div);
			div.style.clipPath = '';
		}
	}, 10);
};

CMSlidingEffect.prototype.hide = function (div)
{
	cmStopEffect(div);
	div.style.visibility = 'hidden';
	div.style.clipPath = '';
};

function cmStopEffect(div)
{
	if (div.cmEffectTimer) {
		clearInterval(div.cmEffectTimer);
		div.cmEffectTimer = null;
	}
}

function cmDraw(id, items, orientation, properties, prefix)
{
	var host = document.getElementById(id);
	if (!host || !items)
		return;
	orientation = orientation || 'hbr';
	var menu = {
		host: host,
		props: properties || {},
		prefix: prefix || '',
		vertical: orientation.charAt(0) == 'v',
		upward: orientation.charAt(1) == 'u',
		leftward: orientation.charAt(2) == 'l',
		open: [],
		timer: null
	};
	/* Submenus are placed inside the host, so they share its stacking. */
	host.style.position = 'relative';
	host.innerHTML = '';
	var table = cmTable(menu.prefix + 'Menu', menu.props.mainSpacing);
	var row = menu.vertical ? null : table.insertRow(-1);
	for (var i = 0; i < items.length; ++i) {
		if (menu.vertical)
			row = table.insertRow(-1);
		cmAddEntry(menu, row, items[i], 0, true);
	}
	host.appendChild(table);
}

function cmTable(className, spacing)
{
	var table = document.createElement('table');
	table.className = className;
	table.cellSpacing = spacing ? String(spacing) : '0';
	table.cellPadding = '0';
	table.border = '0';
	return table;
}

function cmText(value)
{
	return value == null ? '' : String(value);
}

function cmSplitHtml(menu, isMain)
{
	var name = 'cm' + menu.prefix + (isMain ? (menu.vertical ? 'MainHSplit' : 'MainVSplit') : 'HSplit');
	var split = window[name];
	if (split && split.length > 1)
		return split[1];
	return isMain && !menu.vertical ? '<div>|</div>' : '<td colspan="3"><hr></td>';
}

/* Adds one entry to row (main bar) or to a new row of a submenu table. */
function cmAddEntry(menu, row, item, level, isMain)
{
	var horizontalMain = isMain && !menu.vertical;
	if (item === _cmSplit || (item && item[0] === _cmNoClick)) {
		var html = item === _cmSplit ? cmSplitHtml(menu, isMain) : cmText(item[1]);
		if (horizontalMain) {
			var cell = row.insertCell(-1);
			cell.innerHTML = html;
		} else {
			/* The HTML holds its own cells, as in '<td colspan="3">...</td>'. */
			var holder = document.createElement('tbody');
			holder.innerHTML = '<tr>' + html + '</tr>';
			var made = holder.rows[0];
			if (made.cells.length == 0)
				made.insertCell(-1).innerHTML = html;
			row.parentNode.replaceChild(made, row);
		}
		return;
	}
	if (!item || item.length < 2)
		return;
	var props = menu.props;
	var hasSub = item.length > 5;
	var left, right, base = menu.prefix + (isMain ? 'MainItem' : 'MenuItem');
	if (isMain) {
		left = hasSub ? props.mainFolderLeft : props.mainItemLeft;
		right = hasSub ? props.mainFolderRight : props.mainItemRight;
	} else {
		left = hasSub ? props.folderLeft : props.itemLeft;
		right = hasSub ? props.folderRight : props.itemRight;
	}
	var element;
	if (horizontalMain) {
		element = row.insertCell(-1);
		element.innerHTML = cmText(left) + cmText(item[1]) + cmText(right);
	} else {
		element = row;
		element.insertCell(-1).innerHTML = cmText(left);
		element.insertCell(-1).innerHTML = cmText(item[1]);
		element.insertCell(-1).innerHTML = cmText(right);
	}
	element.className = base;
	if (item[4])
		element.title = cmText(item[4]).replace(/&nbsp;/g, ' ');
	element.cmItem = item;
	element.cmLevel = level;
	element.cmMain = isMain;
	element.cmBase = base;
	element.onmouseover = function () { cmItemOver(menu, element); };
	element.onmouseout = function () { cmItemOut(menu, element); };
	element.onmousedown = function () { element.className = base + 'Active'; };
	element.onmouseup = function () { element.className = base + 'Hover'; };
	element.onclick = function (event) { cmItemClick(menu, element, event); };
}

function cmItemOver(menu, element)
{
	cmCancelClose(menu);
	element.className = element.cmBase + 'Hover';
	var level = element.cmLevel;
	if (element.cmItem.length > 5)
		cmOpen(menu, element, level);
	else
		cmCloseFrom(menu, level);
}

function cmItemOut(menu, element)
{
	element.className = element.cmBase;
	cmScheduleClose(menu);
}

function cmItemClick(menu, element, event)
{
	var item = element.cmItem;
	var url = item[2];
	if (event && event.stopPropagation)
		event.stopPropagation();
	if (url == null || url === '')
		return;
	var target = cmText(item[3]);
	cmCloseFrom(menu, 0);
	if (target === '' || target == '_self')
		window.location.href = url;
	else if (target == '_top')
		window.top.location.href = url;
	else if (target == '_parent')
		window.parent.location.href = url;
	else
		window.open(url, target);
}

function cmSubmenu(menu, element)
{
	if (element.cmSub)
		return element.cmSub;
	var item = element.cmItem;
	var div = document.createElement('div');
	div.className = menu.prefix + 'SubMenu';
	div.style.position = 'absolute';
	div.style.visibility = 'hidden';
	div.style.zIndex = String(1000 + element.cmLevel);
	var table = cmTable(menu.prefix + 'SubMenuTable', menu.props.subSpacing);
	for (var i = 5; i < item.length; ++i)
		cmAddEntry(menu, table.insertRow(-1), item[i], element.cmLevel + 1, false);
	div.appendChild(table);
	div.onmouseover = function () { cmCancelClose(menu); };
	div.onmouseout = function () { cmScheduleClose(menu); };
	menu.host.appendChild(div);
	element.cmSub = div;
	return div;
}

function cmOpen(menu, element, level)
{
	var div = cmSubmenu(menu, element);
	if (menu.open[level] === div)
		return;
	cmCloseFrom(menu, level);
	var hostBox = menu.host.getBoundingClientRect();
	var box = element.getBoundingClientRect();
	var x, y;
	if (element.cmMain && !menu.vertical) {
		x = menu.leftward ? box.right - div.offsetWidth : box.left;
		y = menu.upward ? box.top - div.offsetHeight : box.bottom;
	} else {
		x = menu.leftward ? box.left - div.offsetWidth : box.right;
		y = box.top;
		if (!element.cmMain && menu.props.offsetSubAdjust) {
			x += menu.props.offsetSubAdjust[0] || 0;
			y += menu.props.offsetSubAdjust[1] || 0;
		}
	}
	div.style.left = Math.round(x - hostBox.left) + 'px';
	div.style.top = Math.round(y - hostBox.top) + 'px';
	var effect = menu.props.effect;
	if (effect && effect.show)
		effect.show(div);
	else
		div.style.visibility = 'visible';
	menu.open[level] = div;
}

function cmCloseFrom(menu, level)
{
	var effect = menu.props.effect;
	for (var i = menu.open.length - 1; i >= level; --i) {
		var div = menu.open[i];
		if (div) {
			if (effect && effect.hide)
				effect.hide(div);
			else
				div.style.visibility = 'hidden';
		}
	}
	menu.open.length = Math.min(menu.open.length, level);
}

function cmCancelClose(menu)
{
	if (menu.timer) {
		clearTimeout(menu.timer);
		menu.timer = null;
	}
}

function cmScheduleClose(menu)
{
	cmCancelClose(menu);
	var delay = menu.props.delay > 0 ? menu.props.delay : 0;
	menu.timer = setTimeout(function () {
		menu.timer = null;
		cmCloseFrom(menu, 0);
	}, delay);
}
