#pragma once
// The enumerations tables and cells share.
namespace kit {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };
// InsertAndDelete (3) shows the multiple-selection check mark in editing mode.
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2, InsertAndDelete = 3 };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

}  // namespace kit
