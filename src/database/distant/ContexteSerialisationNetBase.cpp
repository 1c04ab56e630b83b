/*
 * Ties parameter serialisation to a base. A context resolves names to the base's data items, annex
 * data carries a call's simulation mode and wraps the call in a transaction, and table-bound
 * serialisers convert records and record numbers. A number is local to one side, so it travels as
 * the record's ident and is looked up again on arrival. Each serialiser holds a table, given at
 * construction or found by name in Deserialiser, and its value methods rely on that table.
 * Descriptions therefore have to be read before the values they describe.
 */
#include "database/distant/ContexteSerialisationNetBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/netbase/NetBase.h"
#include "database/donnees/NetXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

// Placeholders are filled in the order of the Format arguments: the class name first, then the
// rejected figure where there is one. ParametreGenreInconnu takes the service, the method and the
// kind parameter, in that order.
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, FormatInconnu, "Le serveur a reçu des données dans un format inconnu")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, SansContexte, "%s : le formateur n'a pas de contexte de sérialisation")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, NombreTablesIncorrect, "%s : nombre de tables incorrect (%d)")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, TailleIncorrecte, "%s : taille d'article incorrecte (%d)")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, SansBase, "%s : aucune base liée")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, SansDescripteur, "%s : la table n'a pas de descripteur")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, GenreHorsOctet, "%s : genre hors d'un octet (%d)")
KS_CHAINE_RESSOURCE(ContexteSerialisationNetBase, ParametreGenreInconnu, "La méthode %s.%s n'a pas de paramètre de genre %s.")

// ---------------------------------------------------------------------------
// The context.

TContexteSerialisationNetBase::TContexteSerialisationNetBase(TNetBase* ANetBase) : FNetBase(ANetBase) {
  SetObjet(QStringLiteral("NetBase"), ANetBase);
  // The base pointer is read once, here. Without a net base the name "BaseXi" is not registered at
  // all, while "NetBase" is registered as nil.
  if (ANetBase) SetObjet(QStringLiteral("BaseXi"), ANetBase->BaseXi());
}

// Data items come first, so an item that happened to be called "BaseXi" would hide the object
// registered under that name. Names the net base does not know fall back to the registered
// objects.
TObject* TContexteSerialisationNetBase::GetObjet(const QString& ANom) {
  if (FNetBase)
    if (TCustomNetDonnee* donnee = FNetBase->GetNetDonneeParNom(ANom)) return donnee;
  return TContexteSerialisation::GetObjet(ANom);
}

Ptr<IContexteSerialisation> CreerContexteSerialisation(TNetBase* ANetBase) {
  return Nouveau<TContexteSerialisationNetBase>(ANetBase);
}

// The default context a base instanciator gives a base.
Ptr<IContexteSerialisation> TCustomInstanciateurBase::CreerContexteSerialisation(TNetBase* ANetBase) {
  // The ks:: qualifier is required: the unqualified name would find this member function and
  // recurse without end.
  return ks::CreerContexteSerialisation(ANetBase);
}

// ---------------------------------------------------------------------------
// Annex data.

QByteArray DonneesAnnexesSimulation() { return QByteArrayLiteral("SIMULATION"); }

namespace contexte_serialisation_net_base {

// Throws instead of returning nil, so callers can dereference the result directly. AClasse only
// serves the error message.
Ptr<IContexteSerialisation> ContexteDuFormateur(IFormatter* AFormateur, const QString& AClasse) {
  Ptr<IContexteSerialisation> contexte = Supports<IContexteSerialisation>(AFormateur->GetContexteSerialisation());
  if (!contexte) throw EReadError(Format(ContexteSerialisationNetBase_RS_SansContexte(), AClasse));
  return contexte;
}

}  // namespace contexte_serialisation_net_base

// A missing "BaseXi" and an object of another type both end in EInvalidCast, since dynamic_cast of
// nil gives nil. FBaseXi changes only once the lookup has succeeded.
void TGestionDonneesAnnexesBaseXi::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  using namespace contexte_serialisation_net_base;
  TObject* objet = ContexteDuFormateur(AFormateur, ClassName())->GetObjet(QStringLiteral("BaseXi"));
  auto* base = dynamic_cast<TBaseXi*>(objet);
  if (!base) throw EInvalidCast();
  FBaseXi = base;
}

// An ordinary call, or one without a base, sends an empty block; only a simulation sends the
// marker. OuvrirDonneesAnnexes decodes exactly these two forms.
void TGestionDonneesAnnexesBaseXi::GetDonneesAnnexes(QByteArray& ADonnees) {
  ADonnees = FBaseXi && FBaseXi->EnSimulation() ? DonneesAnnexesSimulation() : QByteArray();
}

// The block is decoded and the base checked before DebuterTransaction, so a refused call leaves no
// transaction open. ATransaction is the handle that FermerDonneesAnnexes later needs to end it.
void TGestionDonneesAnnexesBaseXi::OuvrirDonneesAnnexes(const QByteArray& ADonnees,
                                                        Ptr<IInterface>& ATransaction) {
  bool simulation;
  if (ADonnees.isEmpty())
    simulation = false;
  else if (ADonnees == DonneesAnnexesSimulation())
    simulation = true;
  else
    throw Exception(ContexteSerialisationNetBase_RS_FormatInconnu());
  if (!FBaseXi) throw Exception(Format(ContexteSerialisationNetBase_RS_SansBase(), ClassName()));
  Ptr<ITransactionBase> transaction;
  FBaseXi->DebuterTransaction(simulation, transaction);
  ATransaction = transaction;
}

// Commits in one case only: the call succeeded and the transaction is not a simulation. An object
// that is not a transaction, or nil, is ignored.
void TGestionDonneesAnnexesBaseXi::FermerDonneesAnnexes(IInterface* AObjet, bool ASucces) {
  const Ptr<ITransactionBase> ATransaction = Supports<ITransactionBase>(AObjet);
  if (!ATransaction) return;
  // A call made in simulation ran for real here: it is always undone.
  if (ASucces && !ATransaction->EstSimulation())
    ATransaction->Commit();
  else
    ATransaction->Rollback();
}

// ---------------------------------------------------------------------------
// Serialisers: common part.

TNetXi* TSerialisateurTable::NetXiDuContexte(IFormatter* AFormateur, const QString& ANom) {
  using namespace contexte_serialisation_net_base;
  // An unknown name and an item that is not a TNetXi give the same EInvalidCast, so the caller
  // always receives a usable pointer.
  TObject* objet = ContexteDuFormateur(AFormateur, QStringLiteral("TSerialisateurTable"))->GetObjet(ANom);
  auto* netxi = dynamic_cast<TNetXi*>(objet);
  if (!netxi) throw EInvalidCast();
  return netxi;
}

// A missing table or one without persistence gives an empty name. The number-and-kind serialiser
// relies on this to send a position that has no table.
QString TSerialisateurTable::NomPersistance(TXiClientServeur_* ATable) {
  if (!ATable) return {};
  Ptr<IPersistanceXi> persistance = ATable->GetPersistance();
  return persistance ? persistance->Nom() : QString();
}

// ---------------------------------------------------------------------------
// A whole record.

TSerialisateurArticle::TSerialisateurArticle(TXiClientServeur_* ATable) : FTable(ATable), FTaille(TailleRecord32(ATable)) {}

// Both sides must compute this figure the same way: the sender announces it and Deserialiser
// compares it with the local table's. It may differ from TailleValeur, which gives the
// description's own record size, so the two are not interchangeable.
int32_t TSerialisateurArticle::TailleRecord32(TXiClientServeur_* ATable) {
  if (!ATable) return 0;
  const TDescriptionArticle& description = ATable->Description();
  return description.TypeInfo ? TailleType32(description.TypeInfo) : description.TailleRecord;
}

const TTypeInfo* TSerialisateurArticle::TypeRangee() { return FTable ? FTable->Description().TypeInfo : nullptr; }

int32_t TSerialisateurArticle::TailleValeur() { return FTable ? FTable->Description().TailleRecord : 0; }

// Looked up on first use and then cached. It stays nil when there is no table or when the table's
// persistence is not a TNetXi.
TNetXi* TSerialisateurArticle::NetXi() {
  if (!FNetXi && FTable) FNetXi = dynamic_cast<TNetXi*>(FTable->GetPersistance().get());
  return FNetXi;
}

void TSerialisateurArticle::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  // When the table's own persistence is not a TNetXi, its name is looked up in the formatter's
  // context, which yields the item that will write the values.
  if (!NetXi() && FTable) FNetXi = NetXiDuContexte(AFormateur, NomPersistance(FTable));
  AFormateur->EcrireInteger(FTaille);
  AFormateur->EcrireString(FNetXi ? FNetXi->Nom() : QString());
}

// Reads size then name, the order Serialiser writes them. The three fields are assigned only after
// every check, so a refused description leaves the serialiser as it was.
void TSerialisateurArticle::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  int32_t taille = 0;
  QString nom;
  AFormateur->LireInteger(taille);
  AFormateur->LireString(nom);
  TNetXi* netxi = NetXiDuContexte(AFormateur, nom);
  TXiClientServeur_* table = netxi->Table();
  // The size is the table's own: a peer's figure that differs cannot describe these records.
  if (!table) throw EReadError(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
  if (taille != TailleRecord32(table))
    throw EReadError(Format(ContexteSerialisationNetBase_RS_TailleIncorrecte(), ClassName(), taille));
  FNetXi = netxi;
  FTable = table;
  FTaille = taille;
}

namespace contexte_serialisation_net_base {

// A record buffer of the table's layout, built empty.
class TConteneurArticle : public TConteneurParametre {
 public:
  TConteneurArticle(const QString& ANom, const TDescriptionArticle& ADescription)
      : TConteneurParametre(ANom, nullptr), FDescription(ADescription) {
    // At least one byte, so that a layout of size 0 still has a valid address.
    const size_t taille = size_t(std::max<int32_t>(FDescription.Record.Taille, 1));
    FAdresseValeur = ::operator new(taille, std::align_val_t(alignof(std::max_align_t)));
    // A layout without a constructor starts as zeros; one that has a constructor must be built by
    // it, since its fields may not accept raw zeros.
    if (FDescription.Record.Construire)
      FDescription.Record.Construire(FAdresseValeur);
    else
      std::memset(FAdresseValeur, 0, taille);
  }
  ~TConteneurArticle() override {
    // The fields are ended before their memory is returned. The aligned delete must use the same
    // alignment as the allocation in the constructor.
    if (FDescription.Record.Detruire) FDescription.Record.Detruire(FAdresseValeur);
    ::operator delete(FAdresseValeur, std::align_val_t(alignof(std::max_align_t)));
  }

 private:
  // A reference to the table's description, not a copy: the table must outlive its containers,
  // whose destructor still calls Detruire through it.
  const TDescriptionArticle& FDescription;
};

}  // namespace contexte_serialisation_net_base

TConteneurParametre* TSerialisateurArticle::CreerConteneur(const QString& ANom) {
  if (!FTable) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
  return new contexte_serialisation_net_base::TConteneurArticle(ANom, FTable->Description());
}

void TSerialisateurArticle::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur) return;
  // The container's record is ended by the container (managed fields released).
  delete AConteneur;
}

// Emptying is left to the table, which knows the record's fields. Without a table the memory is
// left untouched.
void TSerialisateurArticle::ReinitialiserMemoire(void* AValeur, bool) {
  if (FTable) FTable->ViderDonnees(AValeur);
}

// Goes through the description's Copier and not a raw byte copy, because a record may hold managed
// fields that two buffers must not share.
void TSerialisateurArticle::CopierMemoire(const void* ASource, void* ADestination, bool) {
  if (FTable) FTable->Description().Copier(ASource, ADestination);
}

// The result is 0 whatever was written, unlike the number serialisers, which return what the
// formatter reports; it cannot be used to measure the record.
int32_t TSerialisateurArticle::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  if (!NetXi()) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
  FNetXi->EcrireArticleDe(AFormateur, AValeur, 0);
  return 0;
}

int32_t TSerialisateurArticle::LireValeur(IFormatter* AFormateur, void* AValeur) {
  if (!NetXi()) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
  FNetXi->LireArticleDans(AFormateur, AValeur);
  return 0;
}

// ---------------------------------------------------------------------------
// An article number.

void TSerialisateurNumeroArticle::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  AFormateur->EcrireString(NomPersistance(FTable));
}

// Replaces the table with the one this side holds under the received name, so idents read
// afterwards are looked up locally.
void TSerialisateurNumeroArticle::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  QString nom;
  AFormateur->LireString(nom);
  FTable = NetXiDuContexte(AFormateur, nom)->Table();
}

// The cast is unchecked: the container must be a TConteneurParametreCardinal. Deleting nil does
// nothing.
void TSerialisateurNumeroArticle::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  delete static_cast<TConteneurParametreCardinal*>(AConteneur);
}

// Sends the ident in place of the number: if record 12 has ident 5004 here, 5004 travels and the
// reader finds its own number for it. Without a table only 0 can be sent, since any other number
// would mean nothing to the peer.
int32_t TSerialisateurNumeroArticle::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  const uint32_t numero = *static_cast<const uint32_t*>(AValeur);
  if (!FTable && numero != 0) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
  return AFormateur->EcrireCardinal(FTable ? FTable->IdentDepuisNumeroExistant(numero) : 0);
}

// Mirror of EcrireValeur. Without a table a non-zero ident is refused, so that it is never taken
// for a record number.
int32_t TSerialisateurNumeroArticle::LireValeur(IFormatter* AFormateur, void* AValeur) {
  uint32_t ident = 0;
  const int32_t lus = AFormateur->LireCardinal(ident);
  if (!FTable && ident != 0) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
  *static_cast<uint32_t*>(AValeur) = FTable ? FTable->NumeroDepuisIdentExistant(ident) : 0;
  return lus;
}

// Array form of EcrireValeur. The idents go to a separate buffer, so the caller's numbers stay
// intact; an exception part way leaves AEnvoyes partly filled.
void TSerialisateurNumeroArticle::VersFlux(const uint32_t* AValeurs, uint32_t* AEnvoyes, int64_t ANombre) {
  if (!FTable) {
    for (int64_t i = 0; i < ANombre; ++i) {
      if (AValeurs[i] != 0) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
      AEnvoyes[i] = 0;
    }
    return;
  }
  for (int64_t i = 0; i < ANombre; ++i) AEnvoyes[i] = FTable->IdentDepuisNumeroExistant(AValeurs[i]);
}

// Converts in place: on entry the array holds idents, on return numbers. If a conversion throws,
// the earlier elements are already numbers and the rest still idents, so the array must then be
// discarded. Without a table every element has to be 0, which needs no conversion.
void TSerialisateurNumeroArticle::DepuisFlux(uint32_t* AValeurs, int64_t ANombre) {
  if (!FTable) {
    for (int64_t i = 0; i < ANombre; ++i)
      if (AValeurs[i] != 0) throw Exception(Format(ContexteSerialisationNetBase_RS_SansDescripteur(), ClassName()));
    return;
  }
  for (int64_t i = 0; i < ANombre; ++i) AValeurs[i] = FTable->NumeroDepuisIdentExistant(AValeurs[i]);
}

// ---------------------------------------------------------------------------
// An article number and its kind.

TXiClientServeur_* TSerialisateurNumeroEtGenreArticle::TableDuGenre(uint8_t AGenre) const {
  // The kind is the index into FTables. A kind past the end is treated like a nil entry: with
  // tables {A, nil}, kind 0 converts through A, while kinds 1 and 2 leave the number unchanged on
  // the wire.
  return AGenre < FTables.size() ? FTables[AGenre] : nullptr;
}

// Nil tables are written too, as empty names: dropping one would shift the following tables to
// other kinds.
void TSerialisateurNumeroEtGenreArticle::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  AFormateur->EcrireInteger(int32_t(FTables.size()));
  for (TXiClientServeur_* table : FTables) AFormateur->EcrireString(NomPersistance(table));
}

void TSerialisateurNumeroEtGenreArticle::Deserialiser(IFormatter* AFormateur,
                                                      const TCustomFormatSerialisationClass&) {
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  // The count comes from the peer: checked before anything is sized by it.
  if (nombre < 0 || nombre > NombreMaximumTables)
    throw EReadError(Format(ContexteSerialisationNetBase_RS_NombreTablesIncorrect(), ClassName(), nombre));
  // Filled aside and moved into FTables at the end, so an unknown name part way leaves the
  // previous list in place.
  std::vector<TXiClientServeur_*> tables;
  tables.reserve(size_t(nombre));
  for (int32_t i = 0; i < nombre; ++i) {
    QString nom;
    AFormateur->LireString(nom);
    tables.push_back(nom.isEmpty() ? nullptr : NetXiDuContexte(AFormateur, nom)->Table());
  }
  FTables = std::move(tables);
}

void TSerialisateurNumeroEtGenreArticle::DetruireConteneur(TConteneurParametre* AConteneur, bool) {
  delete static_cast<TConteneurNumeroEtGenreArticle*>(AConteneur);
}

// Writes the kind, then the number, and returns the sum of the two results, or the first negative
// one. If the second write fails, the kind has already gone out.
int32_t TSerialisateurNumeroEtGenreArticle::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  const auto& valeur = *static_cast<const TValeurNumeroEtGenre*>(AValeur);
  TXiClientServeur_* table = TableDuGenre(valeur.Genre);
  // Converted before anything is written: a number without record writes nothing.
  const uint32_t envoye = table ? table->IdentDepuisNumeroExistant(valeur.Numero) : valeur.Numero;
  const int32_t a = AFormateur->EcrireByte(valeur.Genre);
  if (a < 0) return a;
  const int32_t b = AFormateur->EcrireCardinal(envoye);
  return b < 0 ? b : a + b;
}

// AValeur is filled only after both reads and the conversion have succeeded, so a failure never
// leaves a new kind beside an old number.
int32_t TSerialisateurNumeroEtGenreArticle::LireValeur(IFormatter* AFormateur, void* AValeur) {
  uint8_t genre = 0;
  uint32_t recu = 0;
  const int32_t a = AFormateur->LireByte(genre);
  if (a < 0) return a;
  const int32_t b = AFormateur->LireCardinal(recu);
  if (b < 0) return b;
  TXiClientServeur_* table = TableDuGenre(genre);
  const uint32_t numero = table ? table->NumeroDepuisIdentExistant(recu) : recu;
  auto& valeur = *static_cast<TValeurNumeroEtGenre*>(AValeur);
  valeur.Genre = genre;
  valeur.Numero = numero;
  return a + b;
}

// The kind is another argument of the same call, so it is fetched from the call frame and put into
// the container, where EcrireValeur uses it to choose the table. If the kind parameter has no slot
// within the frame, the container's kind is left as it was.
void TSerialisateurNumeroEtGenreArticle::LireAutresParametresSurPile(void* const* ATrame, int32_t ANombreEmplacements,
                                                                     TConteneurParametre* AConteneur) {
  if (!FParametreGenre || FParametreGenre->IndiceTrame < 0 || FParametreGenre->IndiceTrame >= ANombreEmplacements) return;
  const auto* adresse = static_cast<const uint8_t*>(FParametreGenre->GetAdresseValeurSurPile(ATrame));
  if (!adresse) return;
  const int32_t taille = FParametreGenre->TailleMemoireEx();
  // Starts at zero because a kind narrower than 4 bytes overwrites only the low bytes.
  uint32_t genre = 0;
  std::memcpy(&genre, adresse, std::size_t(std::clamp(taille, 1, 4)));  // little-endian: the low bytes
  if (taille < 4) genre &= (uint32_t(1) << (8 * std::clamp(taille, 1, 3))) - 1;
  // The kind travels as one byte. A two-byte kind of 300 would be cut to 44 and select another
  // table, so it is refused here.
  if (genre > 255) throw EWriteError(Format(ContexteSerialisationNetBase_RS_GenreHorsOctet(), ClassName(), int32_t(genre)));
  static_cast<TValeurNumeroEtGenre*>(AConteneur->AdresseValeur())->Genre = uint8_t(genre);
}

// An unknown method, an unknown kind parameter and one without a frame position all fail here, at
// binding, and not at the first call. The serialiser keeps a bare pointer to the kind's
// description, so ADescription must outlive it.
void SetSerialisateurNumeroEtGenreArticle(IInfoServiceInvocable* ADescription, const QString& AMethode,
                                          const QString& AParametre, const QString& AParametreGenre,
                                          std::vector<TXiClientServeur_*> ATables) {
  TInfoMethodeServiceInvocable* methode = ADescription->GetInfoMethodeDeNom(AMethode);
  TInfoParametreServiceInvocable* genre = methode ? methode->GetInfoParametre(AParametreGenre) : nullptr;
  if (!genre || genre->IndiceTrame < 0)
    throw Exception(Format(ContexteSerialisationNetBase_RS_ParametreGenreInconnu(), ADescription->GetNomService(), AMethode,
                           AParametreGenre));
  SetSerialisateurParametre(ADescription, AMethode, AParametre,
                            Nouveau<TSerialisateurNumeroEtGenreArticle>(std::move(ATables), genre));
}

// ATable may be nil; the parameter then accepts only 0 in either direction.
void SetSerialisateurNumeroArticle(IInfoServiceInvocable* ADescription, const QString& AMethode,
                                   const QString& AParametre, TXiClientServeur_* ATable) {
  SetSerialisateurParametre(ADescription, AMethode, AParametre, Nouveau<TSerialisateurNumeroArticle>(ATable));
}

void DeclarerMetaInfoSerialisateursTables() {
  // Numbers bound to a table travel as idents: a peer's description may bind them.
  AutoriserSerialisateurLie(TSerialisateurTable::Class());
  TSerialisateurArticle::Class().DeclarerMetaInfoClasse();
  TSerialisateurNumeroArticle::Class().DeclarerMetaInfoClasse();
  TSerialisateurNumeroEtGenreArticle::Class().DeclarerMetaInfoClasse();
}

// With a nil table the binding itself succeeds with a size of 0, but CreerConteneur throws as long
// as no table has been set.
void SetSerialisateurArticle(IInfoServiceInvocable* ADescription, const QString& AMethode, const QString& AParametre,
                             TXiClientServeur_* ATable) {
  SetSerialisateurParametre(ADescription, AMethode, AParametre, Nouveau<TSerialisateurArticle>(ATable));
}

KS_CLASSE_DEFINIE(TContexteSerialisationNetBase)
KS_CLASSE_DEFINIE(TGestionDonneesAnnexesBaseXi)
KS_CLASSE_DEFINIE(TSerialisateurTable)
KS_CLASSE_DEFINIE(TSerialisateurArticle)
KS_CLASSE_DEFINIE(TConteneurParametreCardinal)
KS_CLASSE_DEFINIE(TSerialisateurNumeroArticle)
KS_CLASSE_DEFINIE(TConteneurNumeroEtGenreArticle)
KS_CLASSE_DEFINIE(TSerialisateurNumeroEtGenreArticle)

}  // namespace ks
