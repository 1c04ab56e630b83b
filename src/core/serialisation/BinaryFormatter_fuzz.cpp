// Fuzz target of the binary formatters. The first byte chooses the formatter
// (plain or with sizes) and what is read: objects one after the other until
// the stream ends or is refused, the same as instances, objects read as
// results only, or a run of typed values. An object read
// writes to bytes that read and write again the same; a typed value that a
// read refuses keeps the value it had.
#include <QUuid>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Parametres.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/TableauxSerialisables.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"

namespace ks::essai {
enum class TypeGenreFuzz : uint8_t { gfA, gfB, gfC };
KS_TYPE_ENUM(TypeGenreFuzz, gfA, gfB, gfC)
}  // namespace ks::essai

namespace {

using namespace ks;
using essai::TypeGenreFuzz;
using TEnsembleFuzz = TSet<uint8_t, 0, 40>;

Detenu<TBinaryFormatter> FormateurSur(bool AAvecTaille, TStream* AFlux) {
  if (AAvecTaille) return NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, true, AFlux);
  return NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, AFlux);
}

QByteArray OctetsDe(TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Size()));
}

// The bytes of AObjet as the formatter writes it.
QByteArray EcrireObjet(bool AAvecTaille, IInterface* AObjet) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
  f->EcrireObjet(AObjet, TFSTout::Class());
  return OctetsDe(*flux);
}

Ptr<IInterface> LireObjet(bool AAvecTaille, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
  return f->LireObjet(TFSTout::Class());
}

void Objets(bool AAvecTaille, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
  while (flux->Position() < flux->Size()) {
    Ptr<IInterface> objet;
    try {
      objet = f->LireObjet(TFSTout::Class());
    } catch (const Exception&) {
      return;
    }
    // What was read writes, reads and writes again to the same bytes.
    const QByteArray ecrit = EcrireObjet(AAvecTaille, objet.get());
    const QByteArray reecrit = EcrireObjet(AAvecTaille, LireObjet(AAvecTaille, ecrit).get());
    KS_FUZZ_VERIFIER(ecrit == reecrit);
  }
}

// Objects read as results only: what is answered is a result, whatever the
// bytes name (another family is refused before it is made).
void Resultats(bool AAvecTaille, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
  while (flux->Position() < flux->Size()) {
    Ptr<IInterface> objet;
    try {
      objet = f->LireObjetDerive(TFSTout::Class(), TResultat::Class());
    } catch (const Exception&) {
      return;
    }
    KS_FUZZ_VERIFIER(!objet || Supports<IResultat>(objet));
  }
}

// Instances one after the other: each is the reader's to free.
void Instances(bool AAvecTaille, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
  while (flux->Position() < flux->Size()) {
    try {
      LibererObjet(f->LireInstance(TFSTout::Class()));
    } catch (const Exception&) {
      return;
    }
  }
}

// One typed value: read (a refusal leaves an elementary value as it was; the
// generic read empties a string first, and gives a dynamic array its length
// before reading its elements), then written, read and written again to the
// same bytes.
template <class T>
bool Valeur(bool AAvecTaille, TBinaryFormatter& AFormateur, T AInitiale) {
  T valeur = AInitiale;
  try {
    Lire(&AFormateur, valeur);
  } catch (const Exception&) {
    if constexpr (std::is_same_v<T, QString>)
      KS_FUZZ_VERIFIER(valeur == AInitiale || valeur.isEmpty());
    else if constexpr (!requires { valeur.size(); })
      KS_FUZZ_VERIFIER(valeur == AInitiale);
    return false;
  }
  auto ecrire = [&](const T& AValeur) {
    auto* flux = new TMemoryStream;
    Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
    Ecrire(f.get(), AValeur);
    return OctetsDe(*flux);
  };
  const QByteArray ecrit = ecrire(valeur);
  T relue = AInitiale;
  {
    auto* flux = new TMemoryStream(std::vector<uint8_t>(ecrit.begin(), ecrit.end()));
    Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
    Lire(f.get(), relue);
  }
  KS_FUZZ_VERIFIER(ecrire(relue) == ecrit);
  return true;
}

void Valeurs(bool AAvecTaille, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = FormateurSur(AAvecTaille, flux);
  while (flux->Position() < flux->Size()) {
    uint8_t genre = 0;
    if (flux->Read(&genre, 1) != 1) return;
    bool lu = false;
    switch (genre % 9) {
      case 0: lu = Valeur<int32_t>(AAvecTaille, *f, -7); break;
      case 1: lu = Valeur<QString>(AAvecTaille, *f, QStringLiteral("avant")); break;
      case 2: lu = Valeur<int64_t>(AAvecTaille, *f, 5); break;
      case 3: lu = Valeur<TypeGenreFuzz>(AAvecTaille, *f, TypeGenreFuzz::gfB); break;
      case 4: lu = Valeur<TEnsembleFuzz>(AAvecTaille, *f, TEnsembleFuzz{1, 39}); break;
      case 5: lu = Valeur<std::vector<int16_t>>(AAvecTaille, *f, {1, 2}); break;
      case 6: lu = Valeur<std::vector<QString>>(AAvecTaille, *f, {QStringLiteral("x")}); break;
      case 7: lu = Valeur<uint8_t>(AAvecTaille, *f, 9); break;
      default: lu = Valeur<double>(AAvecTaille, *f, 0.5); break;
    }
    if (!lu) return;
  }
}

}  // namespace

KS_FUZZ(BinaryFormatter) {
  if (Taille == 0) return;
  const bool avecTaille = Donnees[0] & 1;
  const QByteArray reste = ks::fuzz::Octets(Donnees + 1, Taille - 1);
  if (Donnees[0] & 2)
    Valeurs(avecTaille, reste);
  else if (Donnees[0] & 4)
    Instances(avecTaille, reste);
  else if (Donnees[0] & 8)
    Resultats(avecTaille, reste);
  else
    Objets(avecTaille, reste);
}

KS_FUZZ_GRAINES(BinaryFormatter) {
  using namespace ks;
  // Objects: results nested in results, an array of strings, parameters.
  Ptr<IResultat> erreur = Nouveau<TErreur>(QStringLiteral("Disque plein"));
  erreur->AjouterResultat(Nouveau<TErreurAnnulation>(QStringLiteral("Reprise")).get());
  Ptr<TArrayOfString> tableau = Nouveau<TArrayOfString>(true);
  tableau->Ajouter(QStringLiteral("b"));
  tableau->Ajouter(QStringLiteral("a"));
  const Ptr<IInterface> objets[] = {
      erreur,
      tableau,
      TParametreInteger::Creer(-3, QStringLiteral("ANombre")),
      TParametreString::Creer(QStringLiteral("été"), QStringLiteral("ATexte")),
      TParametreIntegerArray::Creer({1, -1, 7}, QStringLiteral("ATableau")),
      nullptr,
  };
  for (const bool avecTaille : {false, true}) {
    QByteArray suite;
    for (const Ptr<IInterface>& objet : objets) suite += EcrireObjet(avecTaille, objet.get());
    Graines.append(char(avecTaille ? 1 : 0) + suite);
    Graines.append(char(avecTaille ? 5 : 4) + suite);
    Graines.append(char(avecTaille ? 9 : 8) + suite);
    // Typed values: each preceded by the byte that says its type.
    auto* flux = new TMemoryStream;
    Detenu<TBinaryFormatter> f = FormateurSur(avecTaille, flux);
    auto genre = [&](uint8_t AGenre) { flux->Write(&AGenre, 1); };
    genre(0), Ecrire(f.get(), int32_t(-123456));
    genre(1), Ecrire(f.get(), QStringLiteral("Hélène"));
    genre(2), Ecrire(f.get(), int64_t(1) << 40);
    genre(3), Ecrire(f.get(), TypeGenreFuzz::gfC);
    genre(4), Ecrire(f.get(), TEnsembleFuzz{0, 8, 40});
    genre(5), Ecrire(f.get(), std::vector<int16_t>{3, -3});
    genre(6), Ecrire(f.get(), std::vector<QString>{QStringLiteral("a"), QString()});
    genre(7), Ecrire(f.get(), uint8_t(200));
    genre(8), Ecrire(f.get(), 2.5);
    Graines.append(char(avecTaille ? 3 : 2) + OctetsDe(*flux));
  }
}
