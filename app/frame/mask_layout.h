#pragma once
// A mask as its builder declares it: the fields in order, made
// into descriptors, and the build through the builder protocol.
#include <span>
#include <string>
#include <vector>

#include "app/frame/masks_build.h"
#include "app/frame/field_spec.h"

namespace qz4 {

class md_layout {
public:
    // A field of any kind; option text and check-box caption as the
    // protocol takes them.
    void add(const md_field_spec& f, wolm::str_obj* var, const char* option = nullptr,
             const wolm::str_obj* caption = nullptr);
    // A field of a number variable (entry or, not enabled, shown only).
    void add(const md_field_spec& f, double* number);
    // A push button of the masks' style.
    void button(int row, int column, int width, int entry, int exit, wolm::str_obj* var);
    // A field that is shown only (a record field or a program variable).
    void shown(int row, int column, int width, char type, wolm::str_obj* var);
    // A program number (no decimals) that is shown only.
    void shown(int row, int column, int width, double* number);
    // A program variable shown in the style of shown values, through its
    // option (the digits of the length shown).
    void value(int row, int column, int width, wolm::str_obj* var, const char* option);
    // A program variable shown as plain text (text style 0), through its
    // option.
    void plain(int row, int column, int width, wolm::str_obj* var, const char* option);
    // A program number entered with its picture and decimals, left when full.
    void number(int row, int column, int width, double* number, const char* picture, int decimals, int entry = 0,
                int exit = 0);
    // A program number shown in the style of shown values, with its
    // picture (empty: by width) and decimals.
    void value(int row, int column, int width, double* number, const char* picture = "", int decimals = 0);

    // Builds mask `index` with these fields and the labels and frames.
    // The mask's after-build routine.
    int build(int index, std::span<const mask_label_decl> labels = {}, std::span<const mask_frame_decl> frames = {},
              bool title_date = false);

private:
    std::vector<std::string> desc_;
    std::vector<mask_field_decl> fields_;
};

// A caption of a check box, kept for the whole run (one per text).
const wolm::str_obj* md_caption(const std::string& text);

} // namespace qz4
