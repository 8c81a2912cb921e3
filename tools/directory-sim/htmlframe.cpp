/*
 * Wraps a result body in one of two fixed page skeletons, chosen by layout. The two differ in
 * doctype, header, footer and asset paths, but share the search form and the title pattern. The
 * title and the search word are HTML-escaped, while the body goes in as it is, so callers must
 * pass finished markup.
 */
#include "directory-sim/htmlframe.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

QString frameA(const QString &title, const QString &word, const QString &body)
{
    // The three-argument arg() replaces all markers in one pass, so a "%" sequence inside the
    // title or the word is not substituted again. The page declares Shift_JIS, but this function
    // only builds the text.
    return uR"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="ja" lang="ja">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS" />
<meta http-equiv="Content-Script-Type" content="text/javascript" />
<title>%1｜iタウンページ</title>
<link rel="stylesheet" href="/common/css/import.css" type="text/css" media="all" />
<script type="text/javascript" src="/common/js/jquery.js"></script>
<script type="text/javascript">
<!--
function openMail(link) {
	window.open(link.href, "_self");
	return false;
}
//-->
</script>
</head>
<body id="pageResult">
<!-- ===== header ===== -->
<div id="header">
<p class="logo"><a href="/"><img src="/common/img/logo.gif" alt="iタウンページ" width="180" height="40" /></a></p>
<ul class="nav-global">
<li><a href="/">トップ</a></li>
<li><a href="/guide/">ご利用ガイド</a></li>
<li><a href="/help/">ヘルプ</a></li>
</ul>
<form action="/result/" method="get" class="form-search">
<input type="text" name="kw" value="%2" />
<input type="hidden" name="num" value="50" />
<input type="submit" value="検索" />
</form>
</div>
<!-- ===== /header ===== -->
<div id="contents">
%3</div>
<!-- ===== footer ===== -->
<div id="footer">
<ul class="nav-footer">
<li><a href="/company/">運営会社</a></li>
<li><a href="/privacy/">プライバシーポリシー</a></li>
</ul>
<p class="copyright">Copyright (C) iタウンページ All Rights Reserved.</p>
</div>
<script type="text/javascript">
var pageTracker = { page: "result" };
</script>
</body>
</html>
)"_s.arg(title.toHtmlEscaped(), word.toHtmlEscaped(), body);
}

QString frameB(const QString &title, const QString &word, const QString &body)
{
    // Uses the same placeholders as frameA: %1 is the title, %2 the search box value, and %3 the
    // body inside the container div.
    return uR"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="Shift_JIS">
<title>%1｜iタウンページ</title>
<meta name="viewport" content="width=1024">
<link rel="stylesheet" href="/css/base.css">
<script src="/js/jquery.min.js"></script>
<script>
<!--
function openMail(link) { window.open(link.href, "_self"); return false; }
// -->
</script>
</head>
<body>
<!-- header -->
<header id="siteHeader">
<div class="logo"><a href="/"><img src="/img/logo.png" alt="iタウンページ"></a></div>
<nav><ul class="globalNav"><li><a href="/">トップ</a></li><li><a href="/guide/">ご利用ガイド</a></li><li><a href="/help/">ヘルプ</a></li></ul></nav>
<form action="/result/" method="get" id="searchForm"><input type="text" name="kw" value="%2"><input type="hidden" name="num" value="50"><button type="submit">検索</button></form>
</header>
<!-- /header -->
<div id="container">
%3</div>
<!-- footer -->
<footer id="siteFooter">
<ul class="footerNav"><li><a href="/company/">運営会社</a></li><li><a href="/privacy/">プライバシーポリシー</a></li></ul>
<small class="copyright">Copyright (C) iタウンページ All Rights Reserved.</small>
</footer>
<script>window.dataLayer = window.dataLayer || [];</script>
</body>
</html>
)"_s.arg(title.toHtmlEscaped(), word.toHtmlEscaped(), body);
}

} // namespace

QString HtmlFrame::page(Layout layout, const QString &title, const QString &word, const QString &body)
{
    // Any layout other than A gets the second skeleton.
    return layout == Layout::A ? frameA(title, word, body) : frameB(title, word, body);
}

} // namespace narute::sim
