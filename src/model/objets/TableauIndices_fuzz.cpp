// Fuzz target of the stored forms of the article-number array and of the
// stream dictionary: any bytes are read or refused; a refused read leaves the
// container as it was; what the array reads writes back to the same bytes.
#include <algorithm>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/Fuzz.h"
#include "model/objets/FluxSerialisable.h"
#include "model/objets/TableauIndices.h"

KS_FUZZ(TableauIndices) {
  using namespace ks;
  // The low bit of the first byte picks the container, 1 the dictionary and 0 the array; the bytes
  // after it are the stored form. Empty input goes to the array.
  const bool dictionnaire = Taille > 0 && (Donnees[0] & 1) != 0;
  const uint8_t* octets = Taille > 0 ? Donnees + 1 : Donnees;
  const size_t taille = Taille > 0 ? Taille - 1 : 0;
  auto* entree = new TMemoryStream(std::vector<uint8_t>(octets, octets + taille));
  Detenu<TBinaryFormatter> lecteur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, entree);
  if (dictionnaire) {
    Ptr<TDictionnaireFlux> lu = Nouveau<TDictionnaireFlux>();
    // An entry present beforehand, so that a refused read which changed the dictionary would show.
    lu->Ajouter(QStringLiteral("x"), Nouveau<TFluxSerialisable>());
    try {
      lu->Deserialiser(lecteur.get(), TFSTout::Class());
    } catch (const Exception&) {
      KS_FUZZ_VERIFIER(lu->Nombre() == 1 && lu->Flux(QStringLiteral("x")));
      return;
    }
    // No write-back comparison here: a name read twice keeps only its last stream and names are
    // written in sorted order, so the bytes may differ from those read.
    for (const QString& cle : lu->Cles()) KS_FUZZ_VERIFIER(lu->Flux(cle)->Flux().Position() == 0);
    return;
  }
  Ptr<TTableauIndices> lu = Nouveau<TTableauIndices>();
  lu->Ajouter(7);
  try {
    lu->Deserialiser(lecteur.get(), TFSTout::Class());
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(lu->Nombre() == 1 && lu->GetElement0(0) == 7);
    return;
  }
  // A new array has a step of 16, and the read rounds its capacity up to that step.
  KS_FUZZ_VERIFIER(lu->Capacite() % 16 == 0 && lu->Capacite() >= lu->Nombre());
  // Bytes may follow the stored form, so only those consumed are compared.
  const int64_t lus = entree->Position();
  auto* sortie = new TMemoryStream;
  Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, sortie);
  lu->Serialiser(ecrivain.get(), TFSTout::Class());
  KS_FUZZ_VERIFIER(sortie->Size() == lus);
  KS_FUZZ_VERIFIER(std::equal(sortie->Contenu().begin(), sortie->Contenu().end(), octets));
}

KS_FUZZ_GRAINES(TableauIndices) {
  using namespace ks;
  // Empty, within the first step of 16, and one past it, which takes 32 slots.
  for (int32_t n : {0, 3, 17}) {
    auto* sortie = new TMemoryStream;
    Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, sortie);
    Ptr<TTableauIndices> tableau = Nouveau<TTableauIndices>();
    // The multiples rise with i, so none is refused as a duplicate and each goes at the end.
    for (int32_t i = 0; i < n; ++i) tableau->AjouterTrie(uint32_t(i * 7919));
    tableau->Serialiser(ecrivain.get(), TFSTout::Class());
    // The leading 0 byte sends the seed to the array branch.
    Graines.append(QByteArray(1, '\0') + QByteArray(reinterpret_cast<const char*>(sortie->Memory()), qsizetype(sortie->Size())));
  }
  auto* sortie = new TMemoryStream;
  Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, sortie);
  Ptr<TDictionnaireFlux> dictionnaire = Nouveau<TDictionnaireFlux>();
  for (const char* nom : {"a", "b.pdf"}) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    flux->Flux().Write("contenu", 7);
    dictionnaire->Ajouter(QString::fromLatin1(nom), flux);
  }
  dictionnaire->Serialiser(ecrivain.get(), TFSTout::Class());
  // The leading 1 byte sends this one to the dictionary branch.
  Graines.append(QByteArray(1, '\1') + QByteArray(reinterpret_cast<const char*>(sortie->Memory()), qsizetype(sortie->Size())));
}
