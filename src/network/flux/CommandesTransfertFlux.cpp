/*
 * Carries a stream transfer over the network as orders that hold no transfer logic of their own.
 * The sender fills an order's fields and writes the request; the receiver reads it, and Traiter
 * hands the fields to the transfer manager with the sender's ident. What the manager returns is
 * kept in the order's fields, from which the answer is written and then read back by the sender.
 * An information order opens a transfer and yields its ident, the piece orders use that ident with
 * a position, and the end order closes it.
 */
#include "network/flux/CommandesTransfertFlux.h"

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"

namespace ks {

// %1 receives the name of what was found instead; the reader below puts "?" there.
KS_CHAINE_RESSOURCE(CommandesTransfertFlux, PasUneDescription, "Description de flux attendue : %1")

namespace {

// A missing description is legal and is written as a null object, so the field is present in every
// message and the reader stays aligned.
void EcrireInfosFluxCommande(IFormatter* AFormateur, TInfosFlux* AInfos) {
  AFormateur->EcrireObjet(AInfos ? AInfos->AsIInterface() : nullptr, TFSTout::Class());
}

// Only a description is made from a peer's bytes.
Ptr<TInfosFlux> LireInfosFluxCommande(IFormatter* AFormateur) {
  // The expected class is given to the formatter, so it can refuse another one before creating it.
  // A null object is not an error: it comes back as no description.
  Ptr<IInterface> lu = AFormateur->LireObjetDerive(TFSTout::Class(), TInfosFlux::Class());
  if (!lu) return nullptr;
  auto* infos = dynamic_cast<TInfosFlux*>(lu.get());
  if (!infos) throw EReadError(CommandesTransfertFlux_RS_PasUneDescription().arg(QStringLiteral("?")));
  // The result takes its own reference on the object before the local interface pointer releases
  // its own.
  return Ptr<TInfosFlux>(infos);
}

// A byte count from a peer: at most one piece, and no more than what is left.
QByteArray LireOctetsCommandeFlux(IFormatter* AFormateur, uint32_t ANombre) {
  // The limit is tested first: it also bounds the count before it is used as an allocation size
  // and converted to a signed 32-bit length.
  if (ANombre > TailleMaxMorceauFlux) throw EReadError(Exception_RS_ErreurLectureFlux());
  AFormateur->VerifierReste(ANombre);
  // Left uninitialised because the read that follows covers all ANombre bytes. With a count of 0
  // nothing is read and the array is empty.
  QByteArray octets(qsizetype(ANombre), Qt::Uninitialized);
  if (ANombre > 0) AFormateur->LireOctets(octets.data(), int32_t(ANombre));
  return octets;
}

}  // namespace

// --- TCommandeDemanderInfosFlux -----------------------------------------------------------

TCommandeDemanderInfosFlux::TCommandeDemanderInfosFlux(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {
  // Set in both constructors, the one used before reading an order and the one used to send it,
  // because the ident and the description come back only in the answer.
  SetReponseAttendue(true);
}

TCommandeDemanderInfosFlux::TCommandeDemanderInfosFlux(IInterlocuteur* AContexte, TInfosFlux* AInfos)
    : TCommandeReseau(AContexte), FInfos(AInfos) {
  SetReponseAttendue(true);
}

// The results go into the order's own fields and AResultat stays null; SerialiserReponse then
// sends them. The sender's ident tells the manager which connection the transfer belongs to.
void TCommandeDemanderInfosFlux::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  FIdentTransfert = GestionnaireTransfertFlux()->DemanderInfosFlux(uint32_t(GetIdentEmetteur()), FInfos.get(),
                                                                   FInfosProduit, FTaille);
}

void TCommandeDemanderInfosFlux::SerialiserRequete(IFormatter* AFormateur) {
  // The base class writes its part first, and the reader calls its own base first too. Fields
  // carry no names, so any change of order or type here must be made in DeserialiserRequete as
  // well.
  TCommandeReseau::SerialiserRequete(AFormateur);
  EcrireInfosFluxCommande(AFormateur, FInfos.get());
}

void TCommandeDemanderInfosFlux::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  FInfos = LireInfosFluxCommande(AFormateur);
}

void TCommandeDemanderInfosFlux::SerialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserReponse(AFormateur);
  // Ident, size, description: DeserialiserReponse reads them in this same order.
  AFormateur->EcrireCardinal(FIdentTransfert);
  AFormateur->EcrireInt64(FTaille);
  EcrireInfosFluxCommande(AFormateur, FInfosProduit.get());
}

void TCommandeDemanderInfosFlux::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  AFormateur->LireCardinal(FIdentTransfert);
  AFormateur->LireInt64(FTaille);
  FInfosProduit = LireInfosFluxCommande(AFormateur);
}

// --- TCommandeDemanderFlux ------------------------------------------------------------------

TCommandeDemanderFlux::TCommandeDemanderFlux(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {
  SetReponseAttendue(true);
}

TCommandeDemanderFlux::TCommandeDemanderFlux(IInterlocuteur* AContexte, uint32_t AIdent, uint32_t APosition,
                                             uint32_t ANombre)
    : TCommandeReseau(AContexte), FIdentTransfert(AIdent), FPosition(APosition), FNombre(ANombre) {
  SetReponseAttendue(true);
}

// The manager fills FDonnees, and FNombre is only the number of bytes asked for; the answer takes
// its length from FDonnees.
void TCommandeDemanderFlux::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  GestionnaireTransfertFlux()->DemanderFlux(uint32_t(GetIdentEmetteur()), FIdentTransfert, FPosition, FDonnees,
                                            FNombre);
}

void TCommandeDemanderFlux::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireCardinal(FIdentTransfert);
  AFormateur->EcrireCardinal(FPosition);
  AFormateur->EcrireCardinal(FNombre);
}

void TCommandeDemanderFlux::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireCardinal(FIdentTransfert);
  AFormateur->LireCardinal(FPosition);
  AFormateur->LireCardinal(FNombre);
}

void TCommandeDemanderFlux::SerialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserReponse(AFormateur);
  // The real length goes first, so a short piece is possible: if 1000 bytes are asked and the
  // manager gives 300, the answer holds the count 300 and then 300 bytes. An empty piece is the
  // count 0 alone.
  AFormateur->EcrireCardinal(uint32_t(FDonnees.size()));
  if (!FDonnees.isEmpty()) AFormateur->EcrireOctets(FDonnees.constData(), int32_t(FDonnees.size()));
}

void TCommandeDemanderFlux::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  uint32_t nombre = 0;
  AFormateur->LireCardinal(nombre);
  FDonnees = LireOctetsCommandeFlux(AFormateur, nombre);
}

// --- TCommandeEnvoyerInfosFlux --------------------------------------------------------------

TCommandeEnvoyerInfosFlux::TCommandeEnvoyerInfosFlux(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {
  SetReponseAttendue(true);
}

TCommandeEnvoyerInfosFlux::TCommandeEnvoyerInfosFlux(IInterlocuteur* AContexte, TInfosFlux* AInfos, int64_t ATaille)
    : TCommandeReseau(AContexte), FInfos(AInfos), FTaille(ATaille) {
  SetReponseAttendue(true);
}

// The opposite direction from TCommandeDemanderInfosFlux: here the sender describes the stream and
// announces its size, and only the ident comes back, to be repeated with each piece.
void TCommandeEnvoyerInfosFlux::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  FIdentTransfert = GestionnaireTransfertFlux()->EnvoyerInfosFlux(uint32_t(GetIdentEmetteur()), FInfos.get(), FTaille);
}

void TCommandeEnvoyerInfosFlux::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  EcrireInfosFluxCommande(AFormateur, FInfos.get());
  AFormateur->EcrireInt64(FTaille);
}

void TCommandeEnvoyerInfosFlux::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  FInfos = LireInfosFluxCommande(AFormateur);
  AFormateur->LireInt64(FTaille);
}

void TCommandeEnvoyerInfosFlux::SerialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserReponse(AFormateur);
  AFormateur->EcrireCardinal(FIdentTransfert);
}

void TCommandeEnvoyerInfosFlux::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  AFormateur->LireCardinal(FIdentTransfert);
}

// --- TCommandeEnvoyerFlux -------------------------------------------------------------------

TCommandeEnvoyerFlux::TCommandeEnvoyerFlux(IInterlocuteur* AContexte, uint32_t AIdent, uint32_t APosition,
                                           const QByteArray& ADonnees)
    : TCommandeReseau(AContexte), FIdentTransfert(AIdent), FPosition(APosition), FDonnees(ADonnees) {}

// This order has no answer, so it brings nothing back about the piece; the next thing the sender
// hears of the transfer is the answer to the end order.
void TCommandeEnvoyerFlux::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  GestionnaireTransfertFlux()->EnvoyerFlux(uint32_t(GetIdentEmetteur()), FIdentTransfert, FPosition,
                                           reinterpret_cast<const uint8_t*>(FDonnees.constData()),
                                           uint32_t(FDonnees.size()));
}

void TCommandeEnvoyerFlux::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireCardinal(FIdentTransfert);
  AFormateur->EcrireCardinal(FPosition);
  // The count comes from the array itself and is not a field, so it can't disagree with the bytes
  // that follow.
  AFormateur->EcrireCardinal(uint32_t(FDonnees.size()));
  if (!FDonnees.isEmpty()) AFormateur->EcrireOctets(FDonnees.constData(), int32_t(FDonnees.size()));
}

void TCommandeEnvoyerFlux::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  uint32_t nombre = 0;
  AFormateur->LireCardinal(FIdentTransfert);
  AFormateur->LireCardinal(FPosition);
  AFormateur->LireCardinal(nombre);
  FDonnees = LireOctetsCommandeFlux(AFormateur, nombre);
}

// --- TCommandeSignalerTransfertFluxTermine --------------------------------------------------

TCommandeSignalerTransfertFluxTermine::TCommandeSignalerTransfertFluxTermine(bool AutoLiberation)
    : TCommandeReseau(AutoLiberation) {
  SetReponseAttendue(true);
}

TCommandeSignalerTransfertFluxTermine::TCommandeSignalerTransfertFluxTermine(IInterlocuteur* AContexte,
                                                                             uint32_t AIdent, bool AComplet)
    : TCommandeReseau(AContexte), FIdentTransfert(AIdent), FComplet(AComplet) {
  SetReponseAttendue(true);
}

// FComplet tells the manager whether the transfer went to its end or was given up. The description
// it returns is kept for the answer and may be null, which the answer can carry.
void TCommandeSignalerTransfertFluxTermine::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  FInfosExploite =
      GestionnaireTransfertFlux()->SignalerTransfertTermine(uint32_t(GetIdentEmetteur()), FIdentTransfert, FComplet);
}

void TCommandeSignalerTransfertFluxTermine::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireCardinal(FIdentTransfert);
  AFormateur->EcrireBoolean(FComplet);
}

void TCommandeSignalerTransfertFluxTermine::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireCardinal(FIdentTransfert);
  AFormateur->LireBoolean(FComplet);
}

void TCommandeSignalerTransfertFluxTermine::SerialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserReponse(AFormateur);
  EcrireInfosFluxCommande(AFormateur, FInfosExploite.get());
}

void TCommandeSignalerTransfertFluxTermine::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  FInfosExploite = LireInfosFluxCommande(AFormateur);
}

void DeclarerMetaInfoCommandesTransfertFlux() {
  // Declared with the orders because their fields carry descriptions; classes derived from
  // TInfosFlux are not declared here.
  TInfosFlux::Class().DeclarerMetaInfoClasse();
  TCommandeDemanderInfosFlux::Class().DeclarerMetaInfoClasse();
  TCommandeDemanderFlux::Class().DeclarerMetaInfoClasse();
  TCommandeEnvoyerInfosFlux::Class().DeclarerMetaInfoClasse();
  TCommandeEnvoyerFlux::Class().DeclarerMetaInfoClasse();
  TCommandeSignalerTransfertFluxTermine::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TCommandeDemanderInfosFlux)
KS_CLASSE_DEFINIE(TCommandeDemanderFlux)
KS_CLASSE_DEFINIE(TCommandeEnvoyerInfosFlux)
KS_CLASSE_DEFINIE(TCommandeEnvoyerFlux)
KS_CLASSE_DEFINIE(TCommandeSignalerTransfertFluxTermine)

}  // namespace ks
