#pragma once
// The refund date of a claim page (aid office or PKV) booked in the
// calendar.

namespace qz4 {

// The calendar runs; a date after today is refused ("<Erstattungsdatum>
// größer als Tagesdatum.", nothing changes). A picked date becomes the
// ABRREC field `date_field`; leaving the calendar without a pick asks
// whether the date is to be deleted, and only "&Ja" sets it to 0 ("&Nein"
// and a dismissed question keep it and say so). Then the field
// `shown_field` of the page `page_index` is shown again while the page is
// current, and the billing is stored with its expected refunds (680).
void claim_enter_refund_date(int date_field, int page_index, int shown_field);

} // namespace qz4
