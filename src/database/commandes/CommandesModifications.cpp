/*
 * Carries changes to tables as command objects that can be applied at once or written out and read
 * back. A written command starts with its target's name, followed by the fields of its class;
 * reading finds the target through the formatter's serialisation context, then the remaining
 * fields. A record's change holds a snapshot of the record, kept as raw bytes after a read and
 * decoded when first asked for. Traiter hands the command to its target, and AppliquerSurTable
 * passes the content to the table. Class descriptions are linked to short aliases, so a class can
 * be found by either name.
 */
#include "database/commandes/CommandesModifications.h"

#include <QStringList>

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/ReferencementMutuel.h"
#include "core/system/Stream.h"
#include "database/base/BaseXi.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/donnees/NetXi.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

// Format fills the first %s with the command's class name and the second, where there is one, with
// the name of the target. The arguments at the calls must keep that order.
KS_CHAINE_RESSOURCE(CommandesModifications, SansContexte, "Commande %s : pas de contexte de sérialisation pour trouver sa cible")
KS_CHAINE_RESSOURCE(CommandesModifications, CibleNonDonnee, "Commande %s : %s n'est pas une donnée de la base")
KS_CHAINE_RESSOURCE(CommandesModifications, SansCible, "Commande %s sans donnée cible")
KS_CHAINE_RESSOURCE(CommandesModifications, CibleNonTable, "Commande %s : la cible %s n'est pas une table")
KS_CHAINE_RESSOURCE(CommandesModifications, SansInstantane, "Commande %s sans enregistrement")
KS_CHAINE_RESSOURCE(CommandesModifications, FormateurNonBinaire, "Commande %s : un formateur binaire est attendu")
KS_CHAINE_RESSOURCE(CommandesModifications, TitreJournalRejeu, "Commandes de modification non appliquées : la base est à vérifier")

namespace commandes_modifications {

// The two ends of an alias link, in the registry of that one link.
constexpr TGUID GuidLienClasseCommande = TGUID::Lire("{B41E6F0A-2C95-4D37-8E1B-A06F3D52C7E9}");
// Both identifiers are the same for every pair of class and alias; pairs stay apart because each
// has its own registry.
constexpr TGUID GuidLienAliasCommande = TGUID::Lire("{C52F7A1B-3DA6-4E48-9F2C-B17A4E63D8FA}");

// Identifier and name are given together to GetMetaInfo by the MetaInfoAlias methods, so each
// alias has its own identifier.
constexpr TGUID GuidAliasMA = TGUID::Lire("{51FE3DCF-49BA-482C-843B-55AB0950D83A}");
constexpr TGUID GuidAliasSB = TGUID::Lire("{69DECF60-36C0-41A3-B2EF-A677B394C15C}");

// Raised when a snapshot's decoding starts, so a decoding that fails counts too. It shows whether
// deferred snapshots were really left undecoded.
int64_t compteurDecodages = 0;

// An extension that answers the meta-information at the other end of its link.
class TDelegueLienAlias : public TObjetInterfacable {
  KS_CLASSE(TDelegueLienAlias, TObjetInterfacable)
 public:
  TDelegueLienAlias(Ptr<ILienInterfaces> ALien, const TGUID& AAutreCote)
      : TObjetInterfacable(true), FLien(std::move(ALien)), FAutreCote(AAutreCote) {}

 protected:
  // The description is looked up at each call and not stored, so the answer becomes nil as soon as
  // the other side has gone.
  Ptr<IMetaInfo> MetaInfoAutreCote() const {
    if (!FLien) return {};
    return Supports<IMetaInfo>(FLien->GetInterfaceLiee(FAutreCote));
  }
  // Its own end goes with it: the other side then answers nil.
  void Destroy() override {
    if (FLien) FLien->SetInterfaceLien(nullptr);
    FLien = nullptr;
    TObjetInterfacable::Destroy();
  }

 private:
  // The link of the side this extension is attached to; FAutreCote names the opposite one in the
  // same registry.
  Ptr<ILienInterfaces> FLien;
  TGUID FAutreCote;
};

// A formatter's binary side, or the error that says it has none.
// The command's name is made only for the error (it is asked once per record written).
Ptr<IBinaryFormatter> FormateurBinaireDe(IFormatter* AFormateur, const TObject& ACommande, bool AEcriture) {
  // Callers use the result for whole blocks of bytes, which the general formatter interface is not
  // used for here.
  Ptr<IBinaryFormatter> binaire = Supports<IBinaryFormatter>(AFormateur);
  if (binaire) return binaire;
  const QString message = Format(CommandesModifications_RS_FormateurNonBinaire(), ACommande.ClassName());
  // The error type follows the direction, so a caller can tell a failed write from a failed read.
  if (AEcriture) throw EWriteError(message);
  throw EReadError(message);
}

}  // namespace commandes_modifications

using commandes_modifications::TDelegueLienAlias;

// Attached to the description of a command class; answers the description of its alias.
class TDelegueAvecAliasCommande : public TDelegueLienAlias, public virtual IAvecAliasCommande {
  KS_CLASSE(TDelegueAvecAliasCommande, TDelegueLienAlias)
  KS_INTERFACES(IAvecAliasCommande)
 public:
  using TDelegueLienAlias::TDelegueLienAlias;
  Ptr<IMetaInfo> GetMetaInfoAlias() override { return MetaInfoAutreCote(); }
};

// The opposite direction: attached to the alias, it answers the description of the command class.
// ClasseCommandeDeNom depends on it.
class TDelegueAliasCommande : public TDelegueLienAlias, public virtual IAliasCommande {
  KS_CLASSE(TDelegueAliasCommande, TDelegueLienAlias)
  KS_INTERFACES(IAliasCommande)
 public:
  using TDelegueLienAlias::TDelegueLienAlias;
  Ptr<IMetaInfo> GetMetaInfoCommande() override { return MetaInfoAutreCote(); }
};

// ---------------------------------------------------------------------------

void TFSFichierCommandes::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                          IFormatter* Formateur) {
  // An object with its own compact form writes itself; the others take the general TFSTout path.
  // The reading method must make the same choice, or the bytes would be read in another layout.
  if (Ptr<IFSFichierCommandes> commandes = Supports<IFSFichierCommandes>(Objet))
    commandes->SerialiserFichierCommandes(Formateur, Self);
  else
    TFSTout::SerialiserObjet(Self, Objet, Formateur);
}

void TFSFichierCommandes::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                            IFormatter* Formateur) {
  if (Ptr<IFSFichierCommandes> commandes = Supports<IFSFichierCommandes>(Objet))
    commandes->DeserialiserFichierCommandes(Formateur, Self);
  else
    TFSTout::DeserialiserObjet(Self, Objet, Formateur);
}

// ---------------------------------------------------------------------------

TCommandeModification::TCommandeModification(TCustomNetDonnee* ACible, TypeActionsCommandeSerialisee AActions)
    : TObjetSerialisable(true), FCible(ACible), FActions(AActions) {}

// A missing target is answered through AErreur and not raised, so a caller has to look at AErreur
// after the call.
void TCommandeModification::Traiter(Ptr<IResultat>& AErreur) {
  if (!FCible) {
    AErreur = Nouveau<TErreur>(Format(CommandesModifications_RS_SansCible(), ClassName()));
    return;
  }
  FCible->AppliquerCommande(this, AErreur);
}

// Derived classes call this before writing their own fields: the name must come first because
// LireChamps needs the target to interpret what follows.
void TCommandeModification::EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  AFormateur->EcrireString(FCible ? FCible->NomDonnee() : QString());
}

void TCommandeModification::LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  QString nom;
  AFormateur->LireString(nom);
  // The name alone is not enough: the context attached to the formatter turns it into an object,
  // so it must be set before a command is read.
  Ptr<IContexteSerialisation> contexte = Supports<IContexteSerialisation>(AFormateur->GetContexteSerialisation());
  if (!contexte) throw EReadError(Format(CommandesModifications_RS_SansContexte(), ClassName()));
  TObject* objet = contexte->GetObjet(nom);  // EListError for an unknown name
  auto* cible = dynamic_cast<TCustomNetDonnee*>(objet);
  if (!cible) throw EReadError(Format(CommandesModifications_RS_CibleNonDonnee(), ClassName(), nom));
  // Set only after the checks, so a refused name leaves the previous target in place.
  FCible = cible;
}

Ptr<IMetaInfoClasse> TCommandeModification::DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self) {
  using namespace commandes_modifications;
  // Held to the end of the method, so that the test for an existing alias and the linking of the
  // pair happen as one step.
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfoClasse> meta = TObjetSerialisable::DeclarerMetaInfoClasse(Self);
  // A repeated declaration stops here: the pair is linked once.
  if (Supports<IAvecAliasCommande>(meta)) return meta;
  Ptr<IMetaInfo> alias = static_cast<const TCommandeModificationClass&>(Self).MetaInfoAlias();
  // A class without an alias is valid and keeps its plain description.
  if (!alias) return meta;
  // One registry per pair; it goes with the last of its two links.
  auto* registre = new TReferencementMutuelDInterfaces;
  Ptr<ILienInterfaces> lienClasse = registre->GetLienInterfaces(GuidLienClasseCommande);
  Ptr<ILienInterfaces> lienAlias = registre->GetLienInterfaces(GuidLienAliasCommande);
  // Each link is given its own side: the class in one, the alias in the other.
  lienClasse->SetInterfaceLien(meta.get());
  lienAlias->SetInterfaceLien(alias.get());
  // The delegates are crossed: this one holds the class's link and asks for the alias's
  // identifier, the one below does the reverse. Exchanging the identifiers would make each
  // description answer itself.
  Ptr<IAvecConteneur> versAlias = Nouveau<TDelegueAvecAliasCommande>(lienClasse, GuidLienAliasCommande);
  meta->DeclarerExtension(IAvecAliasCommande::IID, versAlias.get());
  Ptr<IAvecConteneur> versClasse = Nouveau<TDelegueAliasCommande>(lienAlias, GuidLienClasseCommande);
  alias->DeclarerExtension(IAliasCommande::IID, versClasse.get());
  return meta;
}

// Accepts a class's own name or its alias. For "SB" the description found carries the alias
// extension, which leads to TCommandeSuppressionArticlesBatch; a class's own name skips that step.
// Answers nil for an unknown name or a description that is not a class's.
const TClass* ClasseCommandeDeNom(const QString& ANom) {
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(ANom);
  if (!meta) return nullptr;
  if (Ptr<IAliasCommande> alias = Supports<IAliasCommande>(meta)) meta = alias->GetMetaInfoCommande();
  Ptr<IMetaInfoClasse> classe = Supports<IMetaInfoClasse>(meta);
  return classe ? classe->GetClasse() : nullptr;
}

// ---------------------------------------------------------------------------

TArticleNetXiSerialise::TArticleNetXiSerialise(TNetXi* ANetXi, uint32_t ANumero, Ptr<IResultat>& AErreur)
    : TObjetSerialisable(true), FNetXi(ANetXi), FTampon(ANetXi->NouveauTampon()) {
  // A new buffer is empty already.
  Convertir(ANumero, AErreur);
}

// Uses the same snapshot and buffer again for another record. Both are emptied first because
// Convertir returns early when the record does not exist, and the former record would then pass
// for the new one.
void TArticleNetXiSerialise::Prendre(uint32_t ANumero, Ptr<IResultat>& AErreur) {
  FIdent = 0;
  FNetXi->Serialisateur()->ReinitialiserMemoire(Enregistrement(), true);
  Convertir(ANumero, AErreur);
}

void TArticleNetXiSerialise::Convertir(uint32_t ANumero, Ptr<IResultat>& AErreur) {
  // Number 0, a target without table and a missing record are not errors: the ident stays 0 and
  // the buffer empty. Article relies on this to get a blank snapshot to decode into.
  if (ANumero == 0 || !FNetXi->Table() || !FNetXi->Table()->ArticleExiste(ANumero)) return;
  const void* record = FNetXi->Table()->GetDonneesArticle(ANumero);
  // Taken before the conversion, so the ident is known even when the conversion fails.
  FIdent = FNetXi->Table()->IdentContenu(record);
  try {
    FNetXi->ConvertirEnEnregistrement(record, FTampon->AdresseValeur(), AErreur, ANumero, false);
  } catch (const Exception& e) {
    // The buffer is the snapshot's: the error is answered, not raised out of a half-made object.
    AErreur = Nouveau<TErreur>(e.Message());
  }
}

// The buffer goes back to the object that supplied it, and does so before the base class is
// destroyed.
void TArticleNetXiSerialise::Destroy() {
  if (FTampon) FNetXi->LibererTampon(FTampon);
  FTampon = nullptr;
  TObjetSerialisable::Destroy();
}

// Points into the snapshot's own buffer: valid until the snapshot is destroyed, and overwritten by
// Prendre.
void* TArticleNetXiSerialise::Enregistrement() const { return FTampon->AdresseValeur(); }

int64_t TArticleNetXiSerialise::NombreDecodages() { return commandes_modifications::compteurDecodages; }

// The layout is the ident, the record's size, then the record's fields.
// DeserialiserFichierCommandes reads in the same order, so the two must change together.
void TArticleNetXiSerialise::SerialiserFichierCommandes(IFormatter* AFormateur,
                                                        const TCustomFormatSerialisationClass& AFormat) {
  AFormateur->EcrireCardinal(FIdent);
  AFormateur->EcrireInteger(FNetXi->TailleEnregistrement());
  FNetXi->EcrireEnregistrement(AFormateur, Enregistrement());
}

void TArticleNetXiSerialise::DeserialiserFichierCommandes(IFormatter* AFormateur,
                                                          const TCustomFormatSerialisationClass& AFormat) {
  ++commandes_modifications::compteurDecodages;
  uint32_t ident = 0;
  AFormateur->LireCardinal(ident);
  int32_t tailleIgnoree = 0;
  // The size is not used, but it has to be read to bring the formatter to the record's first
  // field.
  AFormateur->LireInteger(tailleIgnoree);
  FNetXi->LireEnregistrement(AFormateur, Enregistrement());
  // Assigned last: if reading the record raises, the former ident is kept.
  FIdent = ident;
}

// The general form is a marker followed by the same content as the command file form. Deserialiser
// has to read the marker first for the rest to line up.
void TArticleNetXiSerialise::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  EcrireMarqueur(AFormateur);
  SerialiserFichierCommandes(AFormateur, AFormat);
}

void TArticleNetXiSerialise::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  LireMarqueur(AFormateur);
  DeserialiserFichierCommandes(AFormateur, AFormat);
}

// ---------------------------------------------------------------------------

TCommandeModificationArticleElementaire::TCommandeModificationArticleElementaire(bool AutoLiberation)
    : TCommandeModificationArticle(AutoLiberation) {}

// The mask keeps the low seven bits of the action: 0x81 would become 0x01. Recibler and LireChamps
// apply the same mask, so the value is alike however the command was made.
TCommandeModificationArticleElementaire::TCommandeModificationArticleElementaire(TNetXi* ANetXi, uint32_t ANumero,
                                                                                 TypeActionNetXi AAction)
    : TCommandeModificationArticle(ANetXi, ActionsCommandeToutes), FAction(uint8_t(AAction) & 0x7F) {
  // A conversion error does not stop the construction: it is kept in FErreurInstantane beside the
  // snapshot.
  FArticle = Nouveau<TArticleNetXiSerialise>(ANetXi, ANumero, FErreurInstantane);
}

void TCommandeModificationArticleElementaire::Destroy() {
  FArticle = nullptr;
  FFormateurDiffere.reset();
  FFormateurBloc.reset();
  FMetaInfoClasse = nullptr;
  TCommandeModificationArticle::Destroy();
}

// Looked up at the first call and kept until Destroy, so a command object used repeatedly does not
// search again.
Ptr<IMetaInfoClasse> TCommandeModificationArticleElementaire::GetMetaInfoClasse() {
  if (!FMetaInfoClasse) FMetaInfoClasse = TCommandeModificationArticle::GetMetaInfoClasse();
  return FMetaInfoClasse;
}

// Turns an existing command into another one, without a new object for each change. Undecoded
// bytes from an earlier read must go: with a nil snapshot, Article would find them and decode the
// former change.
void TCommandeModificationArticleElementaire::Recibler(TArticleNetXiSerialise* AInstantane, TypeActionNetXi AAction) {
  FFormateurDiffere.reset();
  FErreurInstantane = nullptr;
  FArticle = AInstantane;
  FAction = uint8_t(AAction) & 0x7F;
  // The target comes from the snapshot, so the two cannot disagree; without a snapshot the command
  // has no target either.
  SetCible(AInstantane ? AInstantane->NetXi() : nullptr, ActionsCommandeToutes);
}

// Decodes at the first request after a read. Until then only the bytes exist, so a command that is
// read but not used costs no decoding. It may therefore raise, unlike a plain accessor.
TArticleNetXiSerialise* TCommandeModificationArticleElementaire::Article() {
  // Three cases: a snapshot already there is returned, with neither snapshot nor bytes the answer
  // is nil, and bytes alone go on to the decoding.
  if (FArticle || !FFormateurDiffere) return FArticle.get();
  auto* netxi = dynamic_cast<TNetXi*>(Cible());
  if (!netxi)
    throw EReadError(Format(CommandesModifications_RS_CibleNonTable(), ClassName(),
                            Cible() ? Cible()->NomDonnee() : QString()));
  Ptr<IResultat> ignoree;  // no record number: nothing to convert
  Ptr<TArticleNetXiSerialise> article = Nouveau<TArticleNetXiSerialise>(netxi, 0, ignoree);
  // Must use the format the command was read with, since another one may expect a different
  // layout, such as the marker of the general form.
  FFormatDiffere->DeserialiserObjet(article->AsIInterface(), FFormateurDiffere.get());
  // Decoded once: the bytes go.
  FArticle = std::move(article);
  FFormateurDiffere.reset();
  return FArticle.get();
}

// May start the deferred decoding and raise its errors. The answer 0 covers both a missing
// snapshot and a snapshot of no existing record.
uint32_t TCommandeModificationArticleElementaire::Ident() {
  TArticleNetXiSerialise* article = Article();
  return article ? article->Ident() : 0;
}

void* TCommandeModificationArticleElementaire::Enregistrement() {
  TArticleNetXiSerialise* article = Article();
  return article ? article->Enregistrement() : nullptr;
}

void TCommandeModificationArticleElementaire::AppliquerSurTable(TNetXi* ANetXi, Ptr<IResultat>& AErreur) {
  TArticleNetXiSerialise* article = nullptr;
  try {
    // The first access may decode here, so damaged bytes show up at this point; they become an
    // error result like the other failures of this method.
    article = Article();
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(e.Message());
    return;
  }
  if (!article) {
    AErreur = Nouveau<TErreur>(Format(CommandesModifications_RS_SansInstantane(), ClassName()));
    return;
  }
  // The ident goes along with the content because the record's number is not part of the written
  // command.
  ANetXi->TraiterCommande(article->Enregistrement(), Action(), AErreur, article->Ident());
}

// The journal writes these bytes directly for a record's change
// (TLectureEcritureCommandesModifications): a change here changes it too.
void TCommandeModificationArticleElementaire::EcrireChamps(IFormatter* AFormateur,
                                                           const TCustomFormatSerialisationClass& AFormat) {
  // Asked before anything is written, so a formatter without a binary side receives no partial
  // command.
  Ptr<IBinaryFormatter> binaire = commandes_modifications::FormateurBinaireDe(AFormateur, *this, true);
  TCommandeModificationArticle::EcrireChamps(AFormateur, AFormat);
  AFormateur->EcrireInteger(FAction);
  // The snapshot goes as one block, so that a reader can keep it undecoded.
  // Its formatter is made once (for the encoding asked) and serves again.
  if (!FFormateurBloc || FFormateurBloc->GetEncodage() != AFormateur->GetEncodage()) {
    auto flux = std::make_unique<TMemoryStream>();
    // A plain pointer to the stream that the formatter now owns; it is valid only as long as that
    // formatter.
    FFluxBloc = flux.get();
    FFormateurBloc = NouveauDetenu<TBinaryFormatter>(AFormateur->GetEncodage(), std::move(flux));
  }
  // The stream still belongs to the reused formatter and has to be empty before this snapshot is
  // written.
  FFluxBloc->Clear();
  // Lent for this write only and removed at the end, so the kept formatter does not hold on to the
  // caller's context.
  FFormateurBloc->SetContexteSerialisation(AFormateur->GetContexteSerialisation().get());
  // Without a snapshot the block is still written, only empty, so the sequence of name, action and
  // block stays the same for the reader.
  if (TArticleNetXiSerialise* article = Article()) {
    try {
      // The journal's format asks the snapshot itself (what its dispatch
      // would find through the interface, once per record).
      if (&AFormat == &TFSFichierCommandes::Class())
        article->SerialiserFichierCommandes(FFormateurBloc.get(), AFormat);
      else
        AFormat.SerialiserObjet(article->AsIInterface(), FFormateurBloc.get());
    } catch (...) {
      // A formatter left by a failed write is not used again.
      FFormateurBloc.reset();
      // The stream went with its formatter, so the pointer must not survive it. The next write
      // makes both again.
      FFluxBloc = nullptr;
      throw;
    }
  }
  // The bytes were gathered apart first, so a snapshot that fails to serialise adds no part of its
  // block to the caller's formatter.
  binaire->EcrireFlux(FFluxBloc);
  FFluxBloc->Clear();
  FFormateurBloc->SetContexteSerialisation(nullptr);
}

void TCommandeModificationArticleElementaire::LireChamps(IFormatter* AFormateur,
                                                         const TCustomFormatSerialisationClass& AFormat) {
  Ptr<IBinaryFormatter> binaire = commandes_modifications::FormateurBinaireDe(AFormateur, *this, false);
  TCommandeModificationArticle::LireChamps(AFormateur, AFormat);
  int32_t action = 0;
  AFormateur->LireInteger(action);
  // The formatter owns the snapshot's bytes: it is kept for the deferred read.
  auto possede = std::make_unique<TMemoryStream>();
  TMemoryStream* flux = possede.get();
  // Takes the encoding of the outer formatter, the one the block was written with.
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(AFormateur->GetEncodage(), std::move(possede));
  if (binaire->LireFlux(flux) < 0) return;  // refused without exceptions: nothing kept
  // Reading the block filled the stream and left it at its end; the deferred decoding has to start
  // at its first byte.
  flux->SetPosition(0);
  // The decoding happens after this method has returned, so the context has to stay with the kept
  // formatter.
  formateur->SetContexteSerialisation(AFormateur->GetContexteSerialisation().get());
  // The command's own fields change only from here on: an earlier return or raise leaves its
  // former action and snapshot, though the target may already be the new one.
  FAction = uint8_t(action) & 0x7F;
  // Article prefers an existing snapshot to waiting bytes, so a former one would hide what has
  // just been read.
  FArticle = nullptr;
  FFormateurDiffere = std::move(formateur);
  // Only the address is kept: the format object must still exist when the snapshot is decoded.
  FFormatDiffere = &AFormat;
}

// Gives DeclarerMetaInfoClasse the short name to link; a nil answer would mean no alias.
Ptr<IMetaInfo> TCommandeModificationArticleElementaire::MetaInfoAlias(const TCommandeModificationClass& Self) {
  return TSingletonMetaInfo::GetMetaInfo(commandes_modifications::GuidAliasMA, QStringLiteral("MA"));
}

// ---------------------------------------------------------------------------

TCommandeSuppressionArticlesBatch::TCommandeSuppressionArticlesBatch(TNetXi* ANetXi,
                                                                     std::span<const uint32_t> ANumeros)
    : TCommandeModificationArticle(ANetXi, ActionsCommandeToutes), FNumeros(ANumeros.begin(), ANumeros.end()) {}

// The whole list goes to the table in one call. It holds record numbers, also after a read, since
// LireChamps has already converted the idents.
void TCommandeSuppressionArticlesBatch::AppliquerSurTable(TNetXi* ANetXi, Ptr<IResultat>& AErreur) {
  ANetXi->TraiterSuppressionBatch(FNumeros, AErreur);
}

// Writes idents where the object holds numbers. With numbers 5 and 9, where 9 no longer exists,
// the count 2 is written, then the ident of 5, then 0; reading that gives a list of at most one
// number.
void TCommandeSuppressionArticlesBatch::EcrireChamps(IFormatter* AFormateur,
                                                     const TCustomFormatSerialisationClass& AFormat) {
  TCommandeModificationArticle::EcrireChamps(AFormateur, AFormat);
  auto* netxi = dynamic_cast<TNetXi*>(Cible());
  TXiClientServeur_* table = netxi ? netxi->Table() : nullptr;
  // Counts the vanished records too, so it matches the number of idents that follow.
  AFormateur->EcrireInteger(int32_t(FNumeros.size()));
  for (uint32_t numero : FNumeros) {
    // A record gone meanwhile is written as ident 0, which no reader finds.
    const uint32_t ident =
        table && table->ArticleExiste(numero) ? table->IdentContenu(table->GetDonneesArticle(numero)) : 0;
    AFormateur->EcrireCardinal(ident);
  }
}

void TCommandeSuppressionArticlesBatch::LireChamps(IFormatter* AFormateur,
                                                   const TCustomFormatSerialisationClass& AFormat) {
  TCommandeModificationArticle::LireChamps(AFormateur, AFormat);
  auto* netxi = dynamic_cast<TNetXi*>(Cible());
  if (!netxi) throw EReadError(Format(CommandesModifications_RS_CibleNonTable(), ClassName(), Cible()->NomDonnee()));
  int32_t nombre = 0;
  if (AFormateur->LireInteger(nombre) < 0) return;
  // Must come before the reservation: converted to an unsigned size, a negative count would become
  // enormous.
  if (nombre < 0) throw TCustomFormateur::ErreurLecture();
  // An ident takes 4 bytes, so a count of 1000 needs 4000 more bytes. Checked before reserving, so
  // a wrong count cannot ask for memory that the data does not justify. The product is made in 64
  // bits to avoid overflow.
  if (!AFormateur->VerifierReste(int64_t(nombre) * 4)) return;
  TXiClientServeur_* table = netxi->Table();
  TCardinalDynArray numeros;
  numeros.reserve(std::size_t(nombre));
  for (int32_t i = 0; i < nombre; ++i) {
    uint32_t ident = 0;
    if (AFormateur->LireCardinal(ident) < 0) return;
    // The ident is resolved now, against the table as it stands at the read. Unknown idents and 0
    // give the number 0 and are dropped, so the list can be shorter than the count.
    const uint32_t numero = table && ident != 0 ? table->NumeroDepuisIdent(ident) : 0;
    if (numero != 0) numeros.push_back(numero);
  }
  // Replaced in one step after the last ident: a read that stops early leaves the former list
  // whole.
  FNumeros = std::move(numeros);
}

// The counterpart of "MA" for batch deletions; the two commands must keep different identifiers
// and names.
Ptr<IMetaInfo> TCommandeSuppressionArticlesBatch::MetaInfoAlias(const TCommandeModificationClass& Self) {
  return TSingletonMetaInfo::GetMetaInfo(commandes_modifications::GuidAliasSB, QStringLiteral("SB"));
}

// ---------------------------------------------------------------------------

void SignalerCommandesNonRejouees(TBaseXi* ABaseXi, IResultat* AErreurs) {
  // A nil result means that no failure was reported: the base is then neither marked nor mentioned
  // in the journal.
  if (!AErreurs) return;
  // The base no longer holds every committed change: it is to be verified,
  // and the administrator reads why in the journal.
  if (ABaseXi) ABaseXi->MarquerPourVerification();
  Ptr<IJournauxEvenements> journaux;
  // The journal is an optional extension. Without it the base has still been marked, since that is
  // done first.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux)) {
    QStringList detail;
    // The overall message comes first, then one line for each result it contains, in their order.
    detail << AErreurs->GetMessage();
    for (const Ptr<IResultat>& e : AErreurs->GetTousLesResultats()) detail << e->GetMessage();
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                      CommandesModifications_RS_TitreJournalRejeu(), detail.join(QStringLiteral("\r\n")),
                                      1);
  }
}

// ---------------------------------------------------------------------------

void DeclarerMetaInfoCommandesModifications() {
  // The calls on the two command classes also attach their aliases, so after this method
  // ClasseCommandeDeNom can answer for "MA" and "SB" as well as for the full names. Calling it
  // again creates no second link.
  DeclarerMetaInfoInterface<IFSFichierCommandes>();
  TCommandeModificationArticleElementaire::Class().DeclarerMetaInfoClasse();
  TCommandeSuppressionArticlesBatch::Class().DeclarerMetaInfoClasse();
  TArticleNetXiSerialise::Class().DeclarerMetaInfoClasse();
}

// The two delegate classes, declared with KS_CLASSE, have no line in this list.
KS_CLASSE_DEFINIE(TFSFichierCommandes)
KS_CLASSE_DEFINIE(TCommandeModificationArticle)
KS_CLASSE_DEFINIE(TArticleNetXiSerialise)
KS_CLASSE_DEFINIE(TCommandeModificationArticleElementaire)
KS_CLASSE_DEFINIE(TCommandeSuppressionArticlesBatch)

}  // namespace ks
