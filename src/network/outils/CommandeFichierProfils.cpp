/*
 * Carries a named file's content across the network as an order, and answers its execution with an
 * error result. Writing and reading mirror each other: inherited fields, name, then content, so a
 * change to one side must be made to the other. Both directions reach the content block through
 * the same helper.
 */
#include "network/outils/CommandeFichierProfils.h"

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(CommandeFichierProfils, PasSupporte, "Pas supporté")

namespace {

// The binary side of AFormateur: the content travels as a sized block.
IBinaryFormatter& FormateurBinaireFichierProfils(IFormatter* AFormateur, bool AEcriture) {
  Ptr<IBinaryFormatter> binaire = Supports<IBinaryFormatter>(static_cast<IInterface*>(AFormateur));
  // A formatter without a binary side raises the same exception type as a failed block transfer in
  // that direction.
  if (!binaire) {
    if (AEcriture) throw EWriteError(Exception_RS_ErreurEcritureFlux());
    throw EReadError(Exception_RS_ErreurLectureFlux());
  }
  return *binaire;  // the formatter outlives the call
}

}  // namespace

TCommandeFichierProfils::TCommandeFichierProfils(bool AutoLiberation)
    : TCommandeReseau(AutoLiberation), FContenu(std::make_unique<TMemoryStream>()) {}

TCommandeFichierProfils::TCommandeFichierProfils(IInterlocuteur* AContexte, const QString& ANomFichier,
                                                 const QByteArray& AContenu)
    : TCommandeReseau(AContexte), FNomFichier(ANomFichier), FContenu(std::make_unique<TMemoryStream>()) {
  SetReponseAttendue(true);
  // Empty content leaves an empty stream, not a null one, so SerialiserRequete still has a stream
  // to pass.
  if (!AContenu.isEmpty()) FContenu->Write(AContenu.constData(), int32_t(AContenu.size()));
  FContenu->SetPosition(0);
}

TCommandeFichierProfils::~TCommandeFichierProfils() = default;

void TCommandeFichierProfils::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = Nouveau<TErreur>(CommandeFichierProfils_RS_PasSupporte());
}

void TCommandeFichierProfils::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireString(FNomFichier);
  // Fifteen bytes of content go out as the size 15, then those bytes, embedded zeros included.
  if (FormateurBinaireFichierProfils(AFormateur, true).EcrireFlux(FContenu.get()) < 0)
    throw EWriteError(Exception_RS_ErreurEcritureFlux());
}

void TCommandeFichierProfils::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireString(FNomFichier);
  // Reading into a local stream keeps the previous FContenu if the block is cut short and the
  // throw below is taken.
  auto contenu = std::make_unique<TMemoryStream>();
  if (FormateurBinaireFichierProfils(AFormateur, false).LireFlux(contenu.get()) < 0)
    throw EReadError(Exception_RS_ErreurLectureFlux());
  contenu->SetPosition(0);
  FContenu = std::move(contenu);
}

void DeclarerMetaInfoCommandeFichierProfils() { TCommandeFichierProfils::Class().DeclarerMetaInfoClasse(); }

KS_CLASSE_DEFINIE(TCommandeFichierProfils)

}  // namespace ks
