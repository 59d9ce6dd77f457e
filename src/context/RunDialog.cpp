/*
 * Makes the owning smart pointer call the dialog's unload() instead of deleting it.
 */
#include "context/RunDialog.h"

#include "context/RunContext.h"

void UnloadDialog::operator()(RunDialog* dialog) const
{
    dialog->unload();
}
