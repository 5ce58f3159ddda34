// What a screen needs of the single-selection lookup dialog: Open lists the rows of the caller's
// SELECT, lets the person search, sort and pick one, and answers the chosen row's value of one
// column. The library's one dialog instance implements it; screens receive it and call Open.
#pragma once

#include <string>

#include "core/value.h"

namespace calha {

// pgSingle: the list only; pgWordSearch: the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class LookupDialog {
 public:
  virtual ~LookupDialog() = default;

  // SQL: the caller's SELECT, wrapped as a derived table. ResultField and DefaultField count the
  // result's columns from 1; DefaultOperator counts the operator list from 1 (3 is "Contendo").
  // OrderField: the column to sort by at opening, empty for the caller's own order. Answers the
  // chosen row's value, or null when the person cancels or the value is null. A failure of the
  // query reaches the caller and the dialog is not shown.
  virtual Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style, const std::string& OrderField) = 0;
};

}  // namespace calha
