// Fuzz target of the external-file result as the binary formatters read it
// (it crosses the network): any bytes give a result, no object or a refusal;
// a result read writes to bytes that read and write again the same, and its
// message is one of the outcomes' (with its detail).
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ResultatFichierExterne.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"

namespace {

using namespace ks;

// Feeds arbitrary bytes to the reader of external-file results and checks what comes out. The
// first input byte picks the formatter, with or without sizes, and the rest is the stream; this
// helper builds the same kind of formatter for reading and writing, since both directions have to
// agree on the layout. What is read must be a coherent result, and must then survive a write, read
// and write cycle unchanged. The seeds follow the same input layout.
Detenu<TBinaryFormatter> FormateurResultatFichierExterne(bool AAvecTaille, TStream* AFlux) {
  if (AAvecTaille) return NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, true, AFlux);
  return NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, AFlux);
}

QByteArray EcrireResultatFichierExterne(bool AAvecTaille, IInterface* AObjet) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = FormateurResultatFichierExterne(AAvecTaille, flux);
  f->EcrireObjet(AObjet, TFSTout::Class());
  // This QByteArray constructor copies the bytes, so the returned value does not depend on the
  // stream.
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

Ptr<IInterface> LireResultatFichierExterne(bool AAvecTaille, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = FormateurResultatFichierExterne(AAvecTaille, flux);
  return f->LireObjetDerive(TFSTout::Class(), TResultat::Class());
}

}  // namespace

KS_FUZZ(ResultatFichierExterne) {
  using namespace ks;
  // An empty input has no selector byte, so Donnees[0] may not be read.
  if (Taille == 0) return;
  const bool avecTaille = Donnees[0] & 1;
  Ptr<IInterface> lu;
  try {
    lu = LireResultatFichierExterne(avecTaille, fuzz::Octets(Donnees + 1, Taille - 1));
  } catch (const Exception&) {
    // A refusal by exception is an accepted outcome; a throw of a type outside Exception would
    // still escape and be reported.
    return;
  }
  if (!lu) return;
  KS_FUZZ_VERIFIER(Supports<IResultat>(lu));
  if (const Ptr<IResultatFichierExterne> fichier = Supports<IResultatFichierExterne>(lu)) {
    const auto* r = dynamic_cast<TResultatFichierExterne*>(fichier.get());
    KS_FUZZ_VERIFIER(r);
    const QString message = MessageCompteRenduActionFichierExterne(fichier->GetCode());
    // Only the start is compared, because a detail follows the code's message in brackets.
    KS_FUZZ_VERIFIER(Supports<IResultat>(lu)->GetMessage().startsWith(message));
    KS_FUZZ_VERIFIER(Supports<IResultat>(lu)->EstErreur() ==
                     (fichier->GetCode() != TypeCompteRenduActionFichierExterne::CRFEX_OK));
  }
  // The comparison starts from the first rewrite rather than from the input, which may hold
  // trailing bytes that the reader did not use.
  const QByteArray ecrit = EcrireResultatFichierExterne(avecTaille, lu.get());
  KS_FUZZ_VERIFIER(EcrireResultatFichierExterne(avecTaille, LireResultatFichierExterne(avecTaille, ecrit).get()) ==
                   ecrit);
}

KS_FUZZ_GRAINES(ResultatFichierExterne) {
  using namespace ks;
  const Ptr<TResultatFichierExterne> r = Nouveau<TResultatFichierExterne>(
      TypeCompteRenduActionFichierExterne::CRFEX_FichierVerrouille, QStringLiteral("/base/LettreType/a.doc"));
  // Code 12 has no enumerator, so the seed also covers the fallback message, and does so in a
  // nested child.
  r->AjouterResultat(Nouveau<TResultatFichierExterne>(TypeCompteRenduActionFichierExterne(12), QString()).get());
  for (const bool avecTaille : {false, true})
    Graines.append(QByteArray(1, char(avecTaille)) + EcrireResultatFichierExterne(avecTaille, r.get()));
}
