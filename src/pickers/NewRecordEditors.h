#pragma once
// The record editors that the pickers' add buttons open (goods, supplier,
// customer and returnable-article editors) belong to the master-data windows,
// which register them here when the program starts. An editor runs modally,
// in its "NewAdd" mode, with the caption it is given, and saves new records
// into the category handed to it; the picker refreshes its list afterwards.

#include <QString>
#include <functional>

class QWidget;

namespace pickers {

enum class NewRecordKind { Goods, Supplier, Customer, Article };

struct NewRecordRequest {
    QWidget *picker = nullptr; // parent of the editor
    QString caption;           // "商品_新增", "供应商_新增", "客户_新增", "回收物品_新增"
    QString categoryKey;       // the picker tree's selected node; empty for articles
    QString categoryText;
};

using NewRecordEditor = std::function<void(const NewRecordRequest &)>;

// The edit right of the list a kind belongs to (goods 6, suppliers 2,
// customers 4, returnable articles 8): a picker offers its add button only
// to an operator who holds it.
int newRecordRight(NewRecordKind kind);
bool mayAddNewRecord(NewRecordKind kind);

// Registers (or, with an empty function, removes) the editor of a kind.
void setNewRecordEditor(NewRecordKind kind, NewRecordEditor editor);
// Runs the registered editor; false when none is registered or the operator
// lacks the kind's edit right.
bool openNewRecordEditor(NewRecordKind kind, const NewRecordRequest &request);

} // namespace pickers
