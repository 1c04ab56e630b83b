// Fuzz target of the text formatters' reading: each line of the input is one
// text unit, its first character chooses the type read from the rest. A value
// read writes a text that reads and writes again the same; a text refused
// leaves the value as it was.
#include <cstring>

#include "core/serialisation/FormateurTexte.h"
#include "core/testing/Fuzz.h"

namespace {

using namespace ks;

// Reads the text it is given, keeps the text it is asked to write.
class TFormateurUnTexte : public TCustomFormateurTexte {
  KS_CLASSE(TFormateurUnTexte, TCustomFormateurTexte)
 public:
  TFormateurUnTexte() : TCustomFormateurTexte(TypeEncodageFormateur::UTF8, {}, false, nullptr) {}
  int32_t EcrireTexte(const QString& ATexte) override {
    Ecrit = ATexte;
    return int32_t(ATexte.size());
  }
  int32_t LireTexte(QString& ATexte) override {
    ATexte = ALire;
    return int32_t(ATexte.size());
  }
  int32_t DebutSectionEcriture(const QString&) override { return 0; }
  int32_t DebutSectionLecture(const QString&) override { return 0; }
  int32_t FinSectionEcriture() override { return 0; }
  int32_t FinSectionLecture() override { return 0; }
  QString ALire;
  QString Ecrit;
};

template <class T>
bool Egales(const T& A, const T& B) {
  if constexpr (std::is_floating_point_v<T>)
    return std::memcmp(&A, &B, sizeof(T)) == 0 || A == B;
  else if constexpr (std::is_same_v<T, TDateTime>)
    return std::memcmp(&A.Valeur, &B.Valeur, sizeof(double)) == 0 || A.Valeur == B.Valeur;
  else
    return A == B;
}

// Reads ATexte with ALire into a value starting at AInitiale; a refusal keeps
// it; what was read writes a text that reads back and writes the same text.
template <class T, class L, class E>
void Lire(const QString& ATexte, T AInitiale, L ALire, E AEcrire) {
  Detenu<TFormateurUnTexte> f = NouveauDetenu<TFormateurUnTexte>();
  f->ALire = ATexte;
  T valeur = AInitiale;
  try {
    (f.get()->*ALire)(valeur);
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(Egales(valeur, AInitiale));
    return;
  }
  (f.get()->*AEcrire)(valeur);
  const QString ecrit = f->Ecrit;
  f->ALire = ecrit;
  T relue = AInitiale;
  (f.get()->*ALire)(relue);
  (f.get()->*AEcrire)(relue);
  KS_FUZZ_VERIFIER(f->Ecrit == ecrit);
}

}  // namespace

KS_FUZZ(FormateurTexte) {
  using C = ks::TCustomFormateurTexte;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  for (const QString& ligne : texte.split(u'\n')) {
    if (ligne.isEmpty()) continue;
    const QString valeur = ligne.mid(1);
    switch (ligne[0].unicode() % 14) {
      case 0: Lire<bool>(valeur, true, &C::LireBoolean, &C::EcrireBoolean); break;
      case 1: Lire<char16_t>(valeur, u'x', &C::LireChar, &C::EcrireChar); break;
      case 2: Lire<int8_t>(valeur, 3, &C::LireShortInt, &C::EcrireShortInt); break;
      case 3: Lire<int16_t>(valeur, 3, &C::LireSmallInt, &C::EcrireSmallInt); break;
      case 4: Lire<int32_t>(valeur, 3, &C::LireInteger, &C::EcrireInteger); break;
      case 5: Lire<int64_t>(valeur, 3, &C::LireInt64, &C::EcrireInt64); break;
      case 6: Lire<uint8_t>(valeur, 3, &C::LireByte, &C::EcrireByte); break;
      case 7: Lire<uint16_t>(valeur, 3, &C::LireWord, &C::EcrireWord); break;
      case 8: Lire<uint32_t>(valeur, 3, &C::LireCardinal, &C::EcrireCardinal); break;
      case 9: Lire<float>(valeur, 0.5f, &C::LireSingle, &C::EcrireSingle); break;
      case 10: Lire<double>(valeur, 0.5, &C::LireDouble, &C::EcrireDouble); break;
      case 11: Lire<ks::Extended>(valeur, 0.5L, &C::LireExtended, &C::EcrireExtended); break;
      case 12: Lire<ks::TDateTime>(valeur, ks::TDateTime(1.5), &C::LireDateTime, &C::EcrireDateTime); break;
      default: Lire<ks::TGUID>(valeur, ks::TGUID(), &C::LireGUID, &C::EcrireGUID); break;
    }
  }
}

KS_FUZZ_GRAINES(FormateurTexte) {
  // One line per type, as the formatter writes the values (the first
  // character chooses the type: its code modulo 14).
  const char* lignes[] = {
      "\x0e" "true",          "\x0f" "\xc3\xa9",       "\x10-128",        "\x11-32768",
      "\x12-2147483648",      "\x13-9223372036854775808", "\x14" "255",  "\x15" "65535",
      "\x16" "4294967295",    "\x17" "1.5E-10",        "\x18-0.1",        "\x19" "1.18973149535723177E4932",
      "\x1a" "1899-12-30T18:00:00", "\x1b{0B325C63-CA36-42AB-A33F-60A3514733AC}",
  };
  QByteArray tout;
  for (const char* ligne : lignes) {
    Graines.append(QByteArray(ligne));
    tout += QByteArray(ligne) + '\n';
  }
  Graines.append(tout);
}
