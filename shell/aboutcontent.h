#pragma once

// What the about window "关于我们" says. The picture generator draws these
// texts into the window's picture and the window gives them to screen
// readers, so what is seen and what is read cannot drift apart.
namespace AboutContent {

constexpr const char *Title = "启衡仓库管理系统";
constexpr const char *Subtitle = "仓库与库存管理";
constexpr const char *Features[] = {"物料、往来单位与仓库资料", "九类出入库单据与库存结存",
                                    "明细、汇总、收发存报表与打印", "用户权限与会计期间"};
constexpr const char *Copyright = "启衡软件  版权所有";
constexpr const char *CloseHint = "点击任意处关闭";

} // namespace AboutContent
