// The index files of a document directory: finding one (NDX.REF,
// FILES.BBS, DESCRIPT.ION) or building DOC.DIR from the directory listing,
// telling their two forms apart, and reading and parsing their entries.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace docview {

/// Index forms.  Column form: name in columns 1-8, extension from column 10,
/// "<DIR>" ending in column 18 for a directory, description after that
/// (NDX.REF, DOC.DIR).  Name form: "NAME.EXT description" (FILES.BBS,
/// DESCRIPT.ION).
enum class IndexForm : int16_t { Column, Name };

/// What parseEntry found.  ORDER: the values are listIndex's results.
enum class EntryKind : int16_t { None = 0, Directory = 1, File = 2 };

constexpr int kEntryMax = 79;  // bytes of an index line that are kept
constexpr int kPageRows = 22;  // entries on one page of the list

/// The standard index of the current directory: the real name of NDX.REF,
/// FILES.BBS or DESCRIPT.ION (first found, in that order, any case); empty
/// when there is none.
std::string standardIndex();

/// Result of buildDocDir.
enum class BuildResult : int16_t { Built, NoDocuments, WriteFailed, ListFailed };

/// Writes DOC.DIR in the current directory from its listing: one column-form
/// line per regular file whose extension is DOC, TXT or ME or whose name
/// starts with README (any case), DOC files first, then TXT, ME and README
/// ones, each group sorted by name and extension ignoring case; a file
/// appears once.  A name that the column form cannot carry (longer than
/// 8.3, blanks, several dots, a one-letter extension) is written in double
/// quotes at the start of its line.  Nothing is written when no file matches.
BuildResult buildDocDir();

/// The column-form line DOC.DIR holds for a file of `size` bytes.
std::string docDirLine(std::string_view name, long long size);

/// Name form when the first line without "//" begins with a word that
/// contains a "." and does not start with one; column form otherwise and
/// when the file cannot be read.
IndexForm detectFormat(const std::string& indexName);

/// Number of entries (lines not starting with "/"); -1 when unreadable.
int32_t countEntries(const std::string& indexName);

/// Entries first .. first+count-1 (numbered from 1), each cut to kEntryMax
/// bytes without its line end, into out[0..]; returns how many were found.
/// An entry that starts with a double-quoted name is kept whole, so that
/// parseEntry finds the name however long it is.
int readEntries(const std::string& indexName, int32_t first, int count, std::string* out);

/// The entry as the list shows it: a column-form line unchanged, a
/// name-form line as "%-13s   %s" (name, description); control bytes become
/// blanks and the text ends within kEntryMax bytes, never inside a Big5
/// character.
std::string entryDisplay(std::string_view line, IndexForm form);

/// The name an entry stands for and whether it is a directory or a file
/// (None for an entry that names nothing).  Backslashes of DOS paths become
/// "/".  Name form: the file when it exists, else taken as a directory.
EntryKind parseEntry(std::string_view line, IndexForm form, std::string& name);

}  // namespace docview
