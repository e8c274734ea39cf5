#pragma once
// The byte form of the user data records: CBOR of
//   {"class": "<record class>", "fields": {"<field>": value, …}}
// with a `GameStatus` (and each `BrickData`, `PickUpData` in its lists)
// nested in the same shape, and dates as text in the platform's date form.
//
// Decoding is strict about what the game needs and lenient about the rest:
// a wrong class name, a missing field or a field of the wrong type fails
// the whole record (the loader then uses its defaults); unknown fields are
// ignored; a date text that does not parse leaves that field at its
// default, logged. The one field a record may lack is the settings'
// `_showContactPoint_Selected`, absent from files of older versions: it
// reads as false. A value the game cannot reach (a turn, score or hit
// points outside 1…kLastTurn, a negative best score) fails the record too.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/save_data.h"

namespace zintara {

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> encode_record(const SaveData_Progress& r);
std::vector<std::uint8_t> encode_record(const SaveData_Setting& r);
std::vector<std::uint8_t> encode_record(const SaveData_PromoCondition& r);
std::vector<std::uint8_t> encode_record(const SaveData_GameStatus& r);
std::vector<std::uint8_t> encode_record(const SaveData_AC& r);

// Throws RecordError saying what is wrong. Defined for the five records.
template <class T>
T decode_record(std::span<const std::uint8_t> bytes);

// Throws RecordError when the loader would refuse `r` (a value the game
// cannot reach): the rule tools apply before they write a record.
template <class T>
void check_record(const T& r) {
  (void)decode_record<T>(encode_record(r));
}

// The same structure as JSON text, for tools and support.
std::string record_json(const SaveData_Progress& r);
std::string record_json(const SaveData_Setting& r);
std::string record_json(const SaveData_PromoCondition& r);
std::string record_json(const SaveData_GameStatus& r);
std::string record_json(const SaveData_AC& r);

}  // namespace zintara
