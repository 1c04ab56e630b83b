/*
 * Keeps links between tables consistent: each declared reference says that a field of one table
 * holds the number or the ident of a row in another. A declaration creates a reference object
 * owned by the table with the field, and enrols it as a raw pointer with its target tables.
 * Creations and modifications validate the outgoing references, while deletions search the
 * incoming ones through an index on the owner. Refusals are thrown as exceptions, and accepted
 * writes go to the persistence object when one is set, otherwise to the local table. Idents are
 * handed out from a counter saved with the table's state, and are translated to and from row
 * numbers through the ident index.
 */
#include "database/xi/XiClientServeur.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/options/OptionsLibrairies.h"
#include "database/xi/IdentsDenses.h"

namespace ks {

KS_CHAINE_RESSOURCE(XiClientServeur, ChampInexistant,
                    "Erreur lors de la création de l'index : Champ \"%1\" inexistant ou infos RTTI non renseignées "
                    "! : ")
KS_CHAINE_RESSOURCE(XiClientServeur, ErreurReferencement, "Erreur de référencement")
KS_CHAINE_RESSOURCE(XiClientServeur, SuppressionArticleReference, "Tentative de suppression d'un article référencé")
KS_CHAINE_RESSOURCE(XiClientServeur, ModificationChampProtege, "Tentative de modification d'un champ protégé")
KS_CHAINE_RESSOURCE(XiClientServeur, ModificationArticleImpossible, "Erreur : modification de l'article impossible")
KS_CHAINE_RESSOURCE(XiClientServeur, CreationArticleImpossible, "Erreur : création de l'article impossible")
KS_CHAINE_RESSOURCE(XiClientServeur, TableDuGenre, "Table du genre ")

const std::vector<TXiClientServeur_*>& TAssocParGenreValeurEtTable::Tables(const TTypeInfo* AGenre) const {
  // The method returns a reference, so the empty result must outlive the call: an unknown kind
  // shares this one static vector.
  static const std::vector<TXiClientServeur_*> aucune;
  auto it = FAssoc.find(AGenre);
  return it == FAssoc.end() ? aucune : it->second;
}

// --- exceptions --------------------------------------------------------------------------

namespace {
// A reference may be declared with a null target, so messages must cope with a missing table.
QString NomTable(const TObject* ATable) { return ATable ? ATable->ClassName() : QStringLiteral("NIL"); }
}  // namespace

// The list is moved into the member, so the body reads FReferencements: by then the parameter has
// given up its contents. The details extend the base message in debug mode only.
EExceptionReferencementInvalide::EExceptionReferencementInvalide(TReferencements AReferencements)
    : EOperationImpossibleCS(XiClientServeur_RS_ErreurReferencement()), FReferencements(std::move(AReferencements)) {
  if (!OptionsLibrairies.debug) return;
  QStringList details;
  for (const TReferencement* r : FReferencements) details << QLatin1Char(' ') + r->ToString();
  SetMessage(Message() + QStringLiteral(" :") + details.join(QStringLiteral(", ")));
}

// AEntrants holds all the incoming references of the table, not the ones that block the deletion.
// The searches are run again here to keep those with referring rows. Outside debug mode that work
// is skipped and FReferencements stays empty.
EExceptionReferencementArticleSurSuppression::EExceptionReferencementArticleSurSuppression(
    TXiClientServeur_* ATable, const TReferencements& AEntrants, uint32_t ANumeroArticle)
    : EOperationImpossibleCS(XiClientServeur_RS_SuppressionArticleReference()),
      FTable(ATable),
      FNumeroArticle(ANumeroArticle) {
  if (!OptionsLibrairies.debug || AEntrants.empty()) return;
  QStringList details;
  for (TReferencement* r : AEntrants) {
    TypeListeCardinal numeros;
    // Passes the same self-reference flag as ArticleEstReference, so a row that points to itself
    // is not listed as an obstacle.
    r->ListeNumerosReferencant(ATable, ANumeroArticle, numeros, r->Owner() == ATable);
    if (numeros.Count() == 0) continue;
    FReferencements.push_back(r);
    details << QLatin1Char(' ') + r->ToStringAvecNumeros(numeros);
  }
  SetMessage(Message() + QStringLiteral(" :") + details.join(QStringLiteral(", ")));
}

EExceptionModificationIdent::EExceptionModificationIdent()
    : Exception(XiClientServeur_RS_ModificationChampProtege() + QStringLiteral(" (ident)")) {}

EExceptionModificationImpossible::EExceptionModificationImpossible()
    : EOperationImpossibleCS(XiClientServeur_RS_ModificationArticleImpossible()) {}

EExceptionCreationImpossible::EExceptionCreationImpossible(const TXiClientServeur_* ATable)
    : EOperationImpossibleCS(XiClientServeur_RS_CreationArticleImpossible()) {
  if (OptionsLibrairies.debug) SetMessage(Message() + QStringLiteral("\n\r") + NomTable(ATable));
}

// --- references -------------------------------------------------------------------------------

QString TReferencement::ToStringAvecNumeros(const TypeListeCardinal& ANumeros) const {
  // Rows 3 and 7 add "[3, 7]" after the reference's own text.
  QStringList numeros;
  for (uint32_t n : ANumeros) numeros << QString::number(n);
  return ToString() + QLatin1Char('[') + numeros.join(QStringLiteral(", ")) + QLatin1Char(']');
}

TImplReferencement::TImplReferencement(TInfoChamp* AChamp, TXiClientServeur_* AOwner, bool ANullAutorise,
                                       bool AParIdent)
    : TReferencement(AChamp, AOwner), FNullAutorise(ANullAutorise), FParIdent(AParIdent) {}

// A record with no target table passes unchecked, as when its kind designates none. A zero value
// passes if the reference or its owner allows it. Any other value must lead to an existing row
// that is not forbidden for this record.
bool TImplReferencement::EstValide(const void* ARecord) const {
  TXiClientServeur_* cible = TableCible(ARecord);
  if (!cible) return true;
  const uint32_t valeur = ValeurChamp(ARecord);
  if (valeur == 0) return FNullAutorise || FOwner->ReferenceNulleToleree();
  uint32_t numero = valeur;
  if (FParIdent) {
    // From here on numero is a row number in both modes, because the forbidden values are compared
    // as numbers. Ident 340 of row 12 is looked up in the list as 12.
    numero = cible->NumeroDepuisIdent(valeur);
    if (numero == 0) return false;
  } else if (!cible->ArticleExiste(numero)) {
    return false;
  }
  const TListeValInterdites& interdites = ValeursInterdites(ARecord);
  return std::find(interdites.begin(), interdites.end(), numero) == interdites.end();
}

// Gives a row number whichever way the field stores its link. An ident that matches no row gives
// 0, whereas a stored number is returned without checking that the row exists.
uint32_t TImplReferencement::ValeurReference(const void* ARecord) const {
  const uint32_t valeur = ValeurChamp(ARecord);
  if (!FParIdent || valeur == 0) return valeur;
  TXiClientServeur_* cible = TableCible(ARecord);
  return cible ? cible->NumeroDepuisIdent(valeur) : 0;
}

// The callback receives the target's row number, even for a reference by ident, and 0 for a null
// or unresolved one. What it returns is written to the field as is, so it must match what the
// field stores, hence the FParIdent argument. Without a target table the field is left alone.
void TImplReferencement::Renumeroter(void* ARecord, TFonctionRenumerotation AFonction, void* AContexte) const {
  TXiClientServeur_* cible = TableCible(ARecord);
  if (!cible) return;
  uint32_t valeur = ValeurChamp(ARecord);
  if (FParIdent && valeur) valeur = cible->NumeroDepuisIdent(valeur);
  EcrireCardinalA(ARecord, FChamp->FOffset, AFonction(AContexte, cible, valeur, FNullAutorise, FParIdent));
}

QString TImplReferencement::ToString() const {
  QStringList drapeaux;
  if (FParIdent) drapeaux << QStringLiteral("par_ident");
  if (FNullAutorise) drapeaux << QStringLiteral("null_ok");
  const QString textesDrapeaux =
      drapeaux.isEmpty() ? QString() : QLatin1Char('(') + drapeaux.join(QStringLiteral(", ")) + QStringLiteral(") ");
  return NomTable(FOwner) + QStringLiteral(" : ") + textesDrapeaux + FChamp->FNomChamp + QStringLiteral(" -> ") +
         NomCible();
}

namespace {
// A search key of a reference's index: a scratch buffer of the owner's
// record size (on the stack when it fits) whose key fields alone are zeroed
// and filled, never a record of the owner built and destroyed per search
// (the owners are the large rows: students, staff...). The search compares
// and abbreviates only the index's key fields; the other bytes are never
// read. A key field of unknown size: the whole buffer is zeroed.
class TCleRechercheReferencement {
 public:
  TCleRechercheReferencement(const TIndexComparaison_& AIndex, const TCustomXi& AOwner) {
    // The floor of one byte keeps the buffer non-empty for a record size of zero.
    const std::size_t taille = std::max<std::size_t>(std::size_t(AOwner.Description().TailleRecord), 1);
    if (taille <= sizeof FLocal) {
      FOctets = FLocal;
    } else {
      // Allocated in max_align_t units, so that the buffer is aligned for any ordinary field type,
      // with the count rounded up. With 16-byte units, 5000 bytes take (5000 + 15) / 16 = 313
      // units, or 5008 bytes.
      FTas.reset(new std::max_align_t[(taille + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]);
      FOctets = FTas.get();
    }
    auto* octets = static_cast<unsigned char*>(FOctets);
    for (const TInfoChamp* champ : AIndex.Champs()) {
      // A field that is null, of negative size or reaching past the record cannot be zeroed alone.
      // Clearing everything covers the remaining fields too, so the loop can stop there.
      if (!champ || champ->FSize < 0 || std::size_t(champ->FOffset) + std::size_t(champ->FSize) > taille) {
        std::memset(octets, 0, taille);
        return;
      }
      std::memset(octets + champ->FOffset, 0, std::size_t(champ->FSize));
    }
  }
  // FOctets may point into the object's own FLocal, so a copied pointer would still designate the
  // source's buffer.
  TCleRechercheReferencement(const TCleRechercheReferencement&) = delete;
  TCleRechercheReferencement& operator=(const TCleRechercheReferencement&) = delete;
  void* Octets() const { return FOctets; }

 private:
  // Left uninitialised on purpose of cost: the constructor clears just the bytes that a search
  // reads.
  alignas(std::max_align_t) unsigned char FLocal[4096];
  std::unique_ptr<std::max_align_t[]> FTas;
  void* FOctets;
};
}  // namespace

// ARemplir writes the searched values into the zeroed key fields, and the index compares the first
// FNbChamps of them. Results are appended without clearing the list, which lets the search by kind
// gather several passes. AIgnorer drops the article's own row.
void TImplReferencement::Chercher(const std::function<void(void*)>& ARemplir, uint32_t ANumeroArticle, bool AIgnorer,
                                  TypeListeCardinal& AResultat) const {
  const TCleRechercheReferencement cle(*FIndexRecherche_, *FOwner);
  ARemplir(cle.Octets());
  for (uint32_t n : FIndexRecherche_->Numeros(cle.Octets(), FNbChamps))
    if (!AIgnorer || n != ANumeroArticle) AResultat.Append(n);
}

TReferencementSimple::TReferencementSimple(TInfoChamp* AChamp, TXiClientServeur_* AOwner,
                                           TXiClientServeur_* ATableDest, bool ANullAutorise, bool AParIdent)
    : TImplReferencement(AChamp, AOwner, ANullAutorise, AParIdent), FTableDest(ATableDest) {
  // An index already present on the field is reused, and an internal one is created only if none
  // is found. The searches rely on this pointer without testing it.
  FIndexRecherche_ = TrouverIndexSurChamps(*AOwner, {AChamp->FNomChamp});
  if (!FIndexRecherche_) FIndexRecherche_ = CreerIndexInterne(*AOwner, {AChamp->FNomChamp});
  FNbChamps = 1;
}

bool TReferencementSimple::EstAutoReference() const { return FTableDest == FOwner; }

// The target receives a raw pointer while the owner's list keeps the object alive. With a null
// target nothing is enrolled, and EstValide accepts any value.
void TReferencementSimple::Enregistrer() {
  if (FTableDest) FTableDest->FReferencementsEntrants.push_back(this);
}

// Compares the stored values without consulting the target, so an unchanged link counts as the
// same even if it no longer leads anywhere.
bool TReferencementSimple::MemeReference(const void* ARecord1, const void* ARecord2) const {
  return ValeurChamp(ARecord1) == ValeurChamp(ARecord2);
}

void TReferencementSimple::ListeNumerosReferencant(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                                                   TypeListeCardinal& AResultat, bool AIgnorerAutoreference) const {
  AResultat.Clear();
  if (ATableDest != FTableDest) return;
  // The search value takes the form the field stores. For row 12 with ident 340, a reference by
  // ident looks for 340 and one by number looks for 12.
  const uint32_t valeur = FParIdent ? ATableDest->IdentDepuisNumero(ANumeroArticle) : ANumeroArticle;
  // Zero marks a null reference: searching for it would return the rows that refer to nothing.
  if (valeur == 0) return;
  Chercher([&](void* s) { EcrireCardinalA(s, FChamp->FOffset, valeur); }, ANumeroArticle,
           AIgnorerAutoreference && ATableDest == FOwner, AResultat);
}

// Must give the same answer as testing whether ListeNumerosReferencant finds a row, but tries to
// get it from the index keys first.
bool TReferencementSimple::EstReferencePar(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                                           bool AIgnorerAutoreference) const {
  if (ATableDest != FTableDest || FOwner->NombreArticles() == 0) return false;
  const uint32_t valeur = FParIdent ? ATableDest->IdentDepuisNumero(ANumeroArticle) : ANumeroArticle;
  if (valeur == 0) return false;
  // An index led by the field under a plain mode answers on its keys: one
  // descent, no scratch record, no list. A self-reference that does not count
  // is looked for on the field alone; its first row being the article itself
  // asks for the whole list.
  if (AIgnorerAutoreference && ATableDest == FOwner) {
    uint32_t premier = 0;
    // A first row of 0 means that none was found. If rows 5 and 9 both refer to row 5, the index
    // may give 5 first; that proves nothing about the others, so the full list is built, 5 is
    // dropped and 9 makes the answer true.
    if (FIndexRecherche_->PremierParEntier(valeur, premier) && premier != ANumeroArticle) return premier != 0;
  } else if (bool existe = false; FIndexRecherche_->ExisteParPremierEntier(valeur, existe)) {
    return existe;
  }
  return TReferencement::EstReferencePar(ATableDest, ANumeroArticle, AIgnorerAutoreference);
}

QString TReferencementSimple::NomCible() const { return NomTable(FTableDest); }

// The table list is indexed by the kind's value. Its size has to be read before ATables is moved,
// and members are initialised in the order the class declares them, so FMaxValGenre must stay
// declared ahead of FTables.
TReferencementParGenre::TReferencementParGenre(TInfoChamp* AChamp, TXiClientServeur_* AOwner, TInfoChamp* AChampGenre,
                                               const TTypeInfo* AGenre, std::vector<TXiClientServeur_*> ATables,
                                               bool ANullAutorise, bool AParIdent)
    : TImplReferencement(AChamp, AOwner, ANullAutorise, AParIdent),
      FMaxValGenre(int32_t(ATables.size())),
      FChampGenre(AChampGenre),
      FTypeInfoChampGenre(AGenre),
      FTables(std::move(ATables)) {
  // One list of forbidden values per kind, so that the bound used for FTables also covers this
  // vector.
  FValsInterdites.resize(FTables.size());
  // The kind comes first and the value second, and both take part in each search.
  const QStringList champs{AChampGenre->FNomChamp, AChamp->FNomChamp};
  FIndexRecherche_ = TrouverIndexSurChamps(*AOwner, champs);
  if (!FIndexRecherche_) FIndexRecherche_ = CreerIndexInterne(*AOwner, champs);
  FNbChamps = 2;
}

// The field is read as one byte or as a 32-bit integer, copied with memcpy because its offset may
// not be aligned. A value outside 0 to 255 becomes -1, which designates no table: 300 gives -1.
int32_t TReferencementParGenre::Genre(const void* ARecord) const {
  if (FChampGenre->FSize == 1) return LireOctetA(ARecord, FChampGenre->FOffset);
  int32_t genre;
  std::memcpy(&genre, static_cast<const uint8_t*>(ARecord) + FChampGenre->FOffset, sizeof genre);
  return genre >= 0 && genre <= 255 ? genre : -1;
}

// With three tables, kinds 0 to 2 select an entry and kind 3 gives null. An entry may itself be
// null, and in both cases EstValide accepts the record.
TXiClientServeur_* TReferencementParGenre::TableCible(const void* ARecord) const {
  const int32_t genre = Genre(ARecord);
  return genre >= 0 && genre < FMaxValGenre ? FTables[std::size_t(genre)] : nullptr;
}

// True as soon as one kind designates the owner, whatever kind a given row carries.
bool TReferencementParGenre::EstAutoReference() const {
  return std::find(FTables.begin(), FTables.end(), FOwner) != FTables.end();
}

void TReferencementParGenre::Enregistrer() {
  // Once per target table, even when several kinds designate it: the
  // searches cover every kind of a table at once.
  for (TXiClientServeur_* t : TablesCibles()) t->FReferencementsEntrants.push_back(this);
}

// The same value under another kind is another link: kind 1 with 7 and kind 2 with 7 differ.
bool TReferencementParGenre::MemeReference(const void* ARecord1, const void* ARecord2) const {
  return Genre(ARecord1) == Genre(ARecord2) && ValeurChamp(ARecord1) == ValeurChamp(ARecord2);
}

// Drops null entries and repeats, and keeps the order of first appearance.
std::vector<TXiClientServeur_*> TReferencementParGenre::TablesCibles() const {
  std::vector<TXiClientServeur_*> tables;
  for (TXiClientServeur_* t : FTables)
    if (t && std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
  return tables;
}

void TReferencementParGenre::ListeNumerosReferencant(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                                                     TypeListeCardinal& AResultat, bool AIgnorerAutoreference) const {
  AResultat.Clear();
  const uint32_t valeur = FParIdent ? ATableDest->IdentDepuisNumero(ANumeroArticle) : ANumeroArticle;
  if (valeur == 0) return;
  // Several kinds may designate one table, and each needs its own search. With tables A, B, A, the
  // rows referring to A are found under kinds 0 and 2. A row carries one kind, so the passes do
  // not overlap.
  for (int32_t genre = 0; genre < FMaxValGenre; ++genre) {
    if (FTables[std::size_t(genre)] != ATableDest) continue;
    Chercher(
        [&](void* s) {
          // The width written must match the one Genre reads, or the key would not compare equal
          // to the stored rows.
          if (FChampGenre->FSize == 1)
            EcrireOctetA(s, FChampGenre->FOffset, uint8_t(genre));
          else
            EcrireCardinalA(s, FChampGenre->FOffset, uint32_t(genre));
          EcrireCardinalA(s, FChamp->FOffset, valeur);
        },
        ANumeroArticle, AIgnorerAutoreference && ATableDest == FOwner, AResultat);
  }
}

const TListeValInterdites& TReferencementParGenre::ValeursInterdites(const void* ARecord) const {
  // Shared empty list for a kind outside the table list, since a reference is returned.
  static const TListeValInterdites aucune;
  const int32_t genre = Genre(ARecord);
  return genre >= 0 && genre < FMaxValGenre ? FValsInterdites[std::size_t(genre)] : aucune;
}

QString TReferencementParGenre::NomCible() const { return XiClientServeur_RS_TableDuGenre() + FChampGenre->FNomChamp; }

// General answer, used when the index keys cannot settle the question: it builds the whole list of
// referring rows. An owner without rows is dismissed first, before any ident is translated.
bool TReferencement::EstReferencePar(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                                     bool AIgnorerAutoreference) const {
  if (FOwner->NombreArticles() == 0) return false;
  TypeListeCardinal numeros;
  ListeNumerosReferencant(ATableDest, ANumeroArticle, numeros, AIgnorerAutoreference);
  return numeros.Count() > 0;
}

// --- the table ------------------------------------------------------------------------------

TXiClientServeur_::TXiClientServeur_(const TDescriptionArticle& ADescription) : TXiCourant(ADescription) {
  // The ident is recognised by both its name and its type: a field called Ident that is not a
  // 32-bit unsigned integer is ignored, and the table then works without idents.
  if (const TInfosChamps* infos = GetInfosChamps())
    if (TInfoChamp* ident = infos->GetInfoChamp(QStringLiteral("Ident")); ident && ident->FTypeInfo == TypeInfo<uint32_t>()) {
      FChampIdent = ident;
      FOffsetIdent = ident->FOffset;
    }
}

TXiClientServeur_::~TXiClientServeur_() = default;

void TXiClientServeur_::AfterConstruction() {
  TXiCourant::AfterConstruction();
  AssurerIndexIdent();
}

// Decides once whether the table has an ident index. The flag is set before the work, so later
// calls return at once even when the mode or the lack of an ident field leaves FIndexIdent null.
// Creation, loading and ident lookups all call it first, so none depends on AfterConstruction
// having run.
void TXiClientServeur_::AssurerIndexIdent() {
  if (FIndexIdentFait) return;
  FIndexIdentFait = true;
  const int32_t mode = ModeIndexIdent();
  if (FOffsetIdent >= 0 && mode != 0) FIndexIdent = CreerIndexIdent(mode == 1);
}

// Once set, this object receives the checked creations, modifications and deletions in place of
// the local operations. The pointer is not owned: Destroy just resets it.
void TXiClientServeur_::SetPersistance(IPersistanceXi* APersistance) {
  FPersistance = APersistance;
  ChangerGenerationDescriptionsProxies();
}

// The references hold pointers to this table and to its search indexes, so they are dropped before
// the base class tears the table down.
void TXiClientServeur_::Destroy() {
  FReferencements.clear();
  FReferencementsEntrants.clear();
  FPersistance = nullptr;
  TXiCourant::Destroy();
}

// SauverEtat and RestaurerEtat cast to this type without checking, so the states they receive must
// come from here.
std::unique_ptr<TEtatXi> TXiClientServeur_::CreerEtat() const { return std::make_unique<TEtatXiClientServeur>(); }

void TXiClientServeur_::SauverEtat(TEtatXi& AEtat) const {
  TXiCourant::SauverEtat(AEtat);
  static_cast<TEtatXiClientServeur&>(AEtat).FDernierIdent = FDernierIdent;
}

// The ident counter goes back with the rows. If it was 40 when saved and three creations took it
// to 43, the next ident after a restore is 41 again.
void TXiClientServeur_::RestaurerEtat(const TEtatXi& AEtat) {
  TXiCourant::RestaurerEtat(AEtat);
  FDernierIdent = static_cast<const TEtatXiClientServeur&>(AEtat).FDernierIdent;
}

// The ident index is settled before the first row goes in.
uint32_t TXiClientServeur_::Creer(const void* ARecord) {
  AssurerIndexIdent();
  return TXiCourant::Creer(ARecord);
}

bool TXiClientServeur_::DebuterChargement() {
  AssurerIndexIdent();
  return TXiCourant::DebuterChargement();
}

// The source must be of this class, since its ident index is settled as well before the base class
// takes the rows. Any other source is refused with false and left untouched.
bool TXiClientServeur_::PrendreLignesDe(TCustomXi& ASource) {
  auto* source = dynamic_cast<TXiClientServeur_*>(&ASource);
  if (!source) return false;
  AssurerIndexIdent();
  source->AssurerIndexIdent();
  return TXiCourant::PrendreLignesDe(ASource);
}

// Gives 0 for a table without an ident index, as IdentDepuisNumero does, so the comparison in
// ModifierArticle then always finds them equal.
uint32_t TXiClientServeur_::IdentContenu(const void* ARecord) const {
  return FIndexIdent ? LireCardinalA(ARecord, FOffsetIdent) : 0;
}

void TXiClientServeur_::DefinirIdentContenu(void* ARecord, uint32_t AIdent) const {
  if (FIndexIdent) EcrireCardinalA(ARecord, FOffsetIdent, AIdent);
}

// Returns 0 both when the table has no ident index and when no row carries the ident; callers read
// 0 as not found.
uint32_t TXiClientServeur_::NumeroDepuisIdent(uint32_t AIdent) {
  AssurerIndexIdent();
  if (!FIndexIdent) return 0;
  // The ident index is keyed by the ident alone: its tree's keys answer,
  // without a scratch record built per call.
  uint32_t numero;
  if (FIndexIdent->PremierParEntier(AIdent, numero)) return numero;
  // Reached when the index cannot answer from an integer key: the search then needs a record with
  // the ident filled in.
  const TTamponRecord cle(*this);
  EcrireCardinalA(cle.Record(), FOffsetIdent, AIdent);
  return FIndexIdent->Premier(cle.Record(), 0);
}

// --- the dense idents of a write (IdentsDenses.h) ---

namespace {

struct TIdentsDensesTable {
  const TXiClientServeur_* Table = nullptr;
  // The idents asked of the table while it has no array.
  uint32_t Demandes = 0;
  // The table's highest number and row count when the array was made.
  uint32_t PlusGrand = 0;
  // A row count is not negative, so a fresh entry cannot be mistaken for one whose array is ready.
  int64_t Nombre = -1;
  std::vector<uint32_t> Idents;  // by number - 1, 0 for a free number
};

struct TIdentsDenses {
  int32_t Plages = 0;
  std::vector<TIdentsDensesTable> Tables;
  // The entry of a table by its address (the rows of one table name a
  // few tables in turn): the slot's table and the place of its entry.
  struct TCase {
    const TXiClientServeur_* Table = nullptr;
    // A position rather than a pointer, because Tables may move its entries when it grows.
    std::size_t Entree = 0;
  };
  std::array<TCase, 64> Cases{};
  // Drops the low six bits of the address, then keeps 64 slots: 0x1000 gives slot 0, 0x1040 slot 1
  // and 0x2000 slot 0 again. Two tables in one slot evict each other, which costs a linear search
  // and nothing more, since the slot's table is compared first.
  static std::size_t CaseDe(const TXiClientServeur_* ATable) {
    return (reinterpret_cast<std::uintptr_t>(ATable) >> 6) % 64;
  }
};

// Each thread has its own ranges and arrays, so no lock is needed, and a range opened on one
// thread has no effect on another.
thread_local TIdentsDenses tIdentsDenses;

}  // namespace

// Ranges nest: the arrays live until the outermost one ends.
TPlageIdentsDenses::TPlageIdentsDenses() { ++tIdentsDenses.Plages; }

TPlageIdentsDenses::~TPlageIdentsDenses() {
  if (--tIdentsDenses.Plages == 0) {
    tIdentsDenses.Tables.clear();
    tIdentsDenses.Tables.shrink_to_fit();
    // The slots must be emptied along with the entries: a slot still naming a table would lead to
    // a position that no longer exists.
    tIdentsDenses.Cases = {};
  }
}

// Returns 0 for a table without idents or a number without a row. Inside a range it answers from
// an array once enough idents have been asked for; otherwise it reads the row itself.
uint32_t TXiClientServeur_::IdentDepuisNumero(uint32_t ANumero) const {
  if (!FIndexIdent || !ArticleExiste(ANumero)) return 0;
  if (tIdentsDenses.Plages > 0) {
    TIdentsDenses& d = tIdentsDenses;
    TIdentsDenses::TCase& c = d.Cases[TIdentsDenses::CaseDe(this)];
    if (c.Table != this) {
      // On a slot miss the entry is searched by table, and the end position means that it is new.
      // The push_back then places it exactly at the position already stored in the slot.
      const auto it = std::find_if(d.Tables.begin(), d.Tables.end(),
                                   [this](const TIdentsDensesTable& t) { return t.Table == this; });
      c.Table = this;
      c.Entree = std::size_t(it - d.Tables.begin());
      if (c.Entree == d.Tables.size()) d.Tables.push_back({this});
    }
    TIdentsDensesTable& t = d.Tables[c.Entree];
    // The array serves while the highest number and the row count are those it was made with.
    // ArticleExiste has already passed, so ANumero - 1 falls inside it.
    if (t.PlusGrand == PlusGrandNumero() && t.Nombre == NombreArticles()) return t.Idents[ANumero - 1];
    // Made once about a quarter of the rows have been asked for: reading
    // every row costs about as much as that many reads of named rows.
    if (++t.Demandes >= PlusGrandNumero() / 4) {
      t.PlusGrand = PlusGrandNumero();
      t.Nombre = NombreArticles();
      t.Idents.assign(t.PlusGrand, 0);
      for (uint32_t n = 1; n <= t.PlusGrand; ++n)
        if (ArticleExiste(n)) t.Idents[n - 1] = LireCardinalA(ContenuParNumero(n), FOffsetIdent);
      // Restarts the count, so that an array outdated by a change in the table has to earn its
      // rebuilding again.
      t.Demandes = 0;
      return t.Idents[ANumero - 1];
    }
  }
  return LireCardinalA(ContenuParNumero(ANumero), FOffsetIdent);
}

// Zero stands for no reference and passes through; any other ident without a row throws.
uint32_t TXiClientServeur_::NumeroDepuisIdentExistant(uint32_t AIdent) {
  if (AIdent == 0) return 0;
  const uint32_t numero = NumeroDepuisIdent(AIdent);
  if (numero == 0) throw EExceptionArticleInexistant(this, AIdent);
  return numero;
}

uint32_t TXiClientServeur_::IdentDepuisNumeroExistant(uint32_t ANumero) const {
  if (ANumero == 0) return 0;
  ControlerArticleExiste(ANumero);
  return IdentDepuisNumero(ANumero);
}

// --- checked operations -------------------------------------------------------------------------

namespace {
// A creation's ident, written into the caller's record: a creation that does
// not end with an article gives the ident back and the record its old value.
class TIdentProvisoire {
 public:
  // With a last ident of 40, the record and the counter both get 41. The old field value is read
  // in the initialiser list, before the body overwrites it.
  TIdentProvisoire(uint32_t& ADernierIdent, void* ARecord, int32_t AOffset)
      : FDernierIdent(ADernierIdent), FRecord(ARecord), FOffset(AOffset), FAncien(LireCardinalA(ARecord, AOffset)) {
    EcrireCardinalA(FRecord, FOffset, ++FDernierIdent);
  }
  // Two copies would each give the ident back, lowering the counter twice.
  TIdentProvisoire(const TIdentProvisoire&) = delete;
  TIdentProvisoire& operator=(const TIdentProvisoire&) = delete;
  // Runs on an exception as well as on a normal exit, so each way out without Garder undoes both
  // the counter and the record.
  ~TIdentProvisoire() {
    if (FGarde) return;
    --FDernierIdent;
    EcrireCardinalA(FRecord, FOffset, FAncien);
  }
  void Garder() { FGarde = true; }

 private:
  uint32_t& FDernierIdent;
  void* FRecord;
  int32_t FOffset;
  uint32_t FAncien;
  bool FGarde = false;
};
}  // namespace

// References are checked before anything is written. With a persistence object the record is
// handed over as is: no ident is assigned here. Otherwise, in a table with an ident index, the new
// ident is written into the caller's record, which is why it is not const.
uint32_t TXiClientServeur_::CreerArticle(void* ARecord) {
  TReferencements invalides = ReferencementsInvalides(ARecord);
  if (!invalides.empty()) throw EExceptionReferencementInvalide(std::move(invalides));
  if (FPersistance) return FPersistance->Creer(ARecord);
  AssurerIndexIdent();
  if (!FIndexIdent) {
    const uint32_t numero = Creer(ARecord);
    if (numero == 0) throw EExceptionCreationImpossible(this);
    return numero;
  }
  // The level's copy is taken before the ident, so that a rollback gives it back.
  Materialiser();
  TIdentProvisoire ident(FDernierIdent, ARecord, FOffsetIdent);
  const uint32_t numero = Creer(ARecord);
  if (numero == 0) throw EExceptionCreationImpossible(this);
  // Called after the creation is known to have succeeded; the throw above relies on the destructor
  // to take the ident back.
  ident.Garder();
  return numero;
}

bool TXiClientServeur_::ModifierArticle(uint32_t ANumero, const void* ARecord) {
  ControlerArticleExiste(ANumero);
  const void* actuel = ContenuParNumero(ANumero);
  TReferencements invalides;
  // Only references whose value changes are checked. A row whose old link has become invalid can
  // still have its other fields modified, provided that link stays as it is.
  for (const auto& r : FReferencements)
    if (!r->MemeReference(ARecord, actuel) && !r->EstValide(ARecord)) invalides.push_back(r.get());
  if (!invalides.empty()) throw EExceptionReferencementInvalide(std::move(invalides));
  // An ident is fixed for the life of the row, as references by ident depend on it.
  if (IdentDepuisNumero(ANumero) != IdentContenu(ARecord)) throw EExceptionModificationIdent();
  const bool fait = FPersistance ? FPersistance->Modifier(ANumero, ARecord) : Modifier(ANumero, ARecord);
  if (!fait) throw EExceptionModificationImpossible();
  return true;
}

// Number 0 skips the reference search and is left for the deletion itself to refuse.
bool TXiClientServeur_::SupprimerArticle(uint32_t ANumero) {
  if (ANumero != 0 && ArticleEstReference(ANumero))
    throw EExceptionReferencementArticleSurSuppression(this, FReferencementsEntrants, ANumero);
  const bool fait = FPersistance ? FPersistance->Supprimer(ANumero) : Supprimer(ANumero);
  if (!fait) throw EExceptionArticleInexistant(this, ANumero);
  return true;
}

void TXiClientServeur_::SupprimerArticles(const TCardinalDynArray& ANumeros) {
  // Every number is checked before anything is deleted: a refused list leaves the table as it was.
  for (uint32_t n : ANumeros) {
    // Each row is judged against the table as it stands, not as it would be after the batch: if
    // row 5 refers to row 4, a list with both is refused because of 4.
    if (n != 0 && ArticleEstReference(n))
      throw EExceptionReferencementArticleSurSuppression(this, FReferencementsEntrants, n);
    ControlerArticleExiste(n);
  }
  if (FPersistance) {
    FPersistance->SupprimerBatch(ANumeros);
    return;
  }
  // SupprimerListe returns the number it failed on, and 0 means that the whole list went through.
  if (const uint32_t echec = SupprimerListe(ANumeros)) throw EExceptionArticleInexistant(this, echec);
}

// --- references --------------------------------------------------------------------------------

void TXiClientServeur_::AjouterReferencement(std::unique_ptr<TReferencement> AReferencement) {
  // The list takes ownership before Enregistrer hands raw pointers to the targets. The parameter
  // is empty after the move, hence the call through back().
  FReferencements.push_back(std::move(AReferencement));
  FReferencements.back()->Enregistrer();
}

TReferencements TXiClientServeur_::Referencements() const {
  TReferencements references;
  references.reserve(FReferencements.size());
  for (const auto& r : FReferencements) references.push_back(r.get());
  return references;
}

void TXiClientServeur_::DeclarerReferencement(const QString& AChamp, TXiClientServeur_* ATableCible,
                                              bool ANullAutorise) {
  // One name can yield several fields, and each gets its own reference object. Null results are
  // skipped without an error.
  for (TInfoChamp* champ : GetInfosChamps()->GetChamps(AChamp))
    if (champ)
      AjouterReferencement(std::make_unique<TReferencementSimple>(champ, this, ATableCible, ANullAutorise, false));
}

void TXiClientServeur_::DeclarerReferencementParIdent(const QString& AChamp, TXiClientServeur_* ATableCible,
                                                      bool ANullAutorise) {
  for (TInfoChamp* champ : GetInfosChamps()->GetChamps(AChamp))
    if (champ)
      AjouterReferencement(std::make_unique<TReferencementSimple>(champ, this, ATableCible, ANullAutorise, true));
}

void TXiClientServeur_::DeclarerReferencementParGenre(const TTypeInfo* AGenre, bool AParIdent, bool ANullAutorise,
                                                      const QString& AChampGenre, const QString& AChamp) {
  TInfoChamp* genre = GetInfosChamps()->GetInfoChamp(AChampGenre);
  // Unlike the value fields, a missing kind field is an error: no target could be chosen without
  // it.
  if (!genre)
    throw EExceptionErreurCreationIndex(
        XiClientServeur_RS_ChampInexistant()
            .arg(AChampGenre));
  // The tables are copied now, so later changes to the association do not reach this reference.
  // With no association or an unknown kind the list is empty, no target is ever found and all
  // values are accepted.
  const std::vector<TXiClientServeur_*> tables =
      FAssocParGenre ? FAssocParGenre->Tables(AGenre) : std::vector<TXiClientServeur_*>{};
  for (TInfoChamp* champ : GetInfosChamps()->GetChamps(AChamp))
    if (champ)
      AjouterReferencement(
          std::make_unique<TReferencementParGenre>(champ, this, genre, AGenre, tables, ANullAutorise, AParIdent));
}

// Checks all the references, as a new row has no earlier value to compare with. The pointers
// returned remain owned by this table.
TReferencements TXiClientServeur_::ReferencementsInvalides(const void* ARecord) const {
  TReferencements invalides;
  for (const auto& r : FReferencements)
    if (!r->EstValide(ARecord)) invalides.push_back(r.get());
  return invalides;
}

bool TXiClientServeur_::ArticleEstReference(uint32_t ANumero) const {
  // The cast serves the signature of the reference methods, which take a non-const table.
  auto* moi = const_cast<TXiClientServeur_*>(this);
  // For a reference held by this same table, the row's link to itself does not count, so a row
  // referred to by itself alone can be deleted.
  for (TReferencement* r : FReferencementsEntrants)
    if (r->EstReferencePar(moi, ANumero, r->Owner() == this)) return true;
  return false;
}

bool TXiClientServeur_::ArticleEstReferencePar(uint32_t ANumero, TXiClientServeur_* ATable) const {
  auto* moi = const_cast<TXiClientServeur_*>(this);
  for (TReferencement* r : FReferencementsEntrants) {
    if (r->Owner() != ATable) continue;
    if (r->EstReferencePar(moi, ANumero, r->Owner() == this)) return true;
  }
  return false;
}

// Counts links rather than rows: a row that refers to the article through two fields counts twice.
// Self-references are included, so a row that points to itself alone gives 1 here while
// ArticleEstReference gives false.
int32_t TXiClientServeur_::NbReferences(uint32_t ANumero) const {
  auto* moi = const_cast<TXiClientServeur_*>(this);
  int32_t nombre = 0;
  for (TReferencement* r : FReferencementsEntrants) {
    TypeListeCardinal numeros;
    r->ListeNumerosReferencant(moi, ANumero, numeros, false);
    nombre += numeros.Count();
  }
  return nombre;
}

// The lists of the different references are joined without removing repeats, so a row linked
// through two fields appears twice.
TypeListeCardinal TXiClientServeur_::NumerosReferencant(uint32_t ANumero, TXiClientServeur_* AOwner) const {
  auto* moi = const_cast<TXiClientServeur_*>(this);
  TypeListeCardinal tous;
  for (TReferencement* r : FReferencementsEntrants) {
    if (r->Owner() != AOwner) continue;
    TypeListeCardinal numeros;
    r->ListeNumerosReferencant(moi, ANumero, numeros, false);
    tous.Append(numeros);
  }
  return tous;
}

// One entry per incoming reference, so a table with two referring fields appears twice.
std::vector<TXiClientServeur_*> TXiClientServeur_::GetTablesReferencantes() const {
  std::vector<TXiClientServeur_*> tables;
  for (TReferencement* r : FReferencementsEntrants) tables.push_back(r->Owner());
  return tables;
}

std::vector<TXiClientServeur_*> TXiClientServeur_::TablesCiblesDuChamp(const TInfoChamp* AChamp) const {
  // The first reference declared on the field answers; later ones on the same field are not
  // consulted.
  for (const auto& r : FReferencements)
    if (r->Champ() == AChamp) return r->TablesCibles();
  return {};
}

// True means that the field is a reference, not that the record refers to something: ANumero may
// be 0 and ATable null. The number is a row number even when the field stores an ident. For a
// field without a reference both outputs are reset.
bool TXiClientServeur_::ReferenceDuChamp(const TInfoChamp* AChamp, const void* ARecord, uint32_t& ANumero,
                                         TXiClientServeur_*& ATable) const {
  for (const auto& r : FReferencements)
    if (r->Champ() == AChamp) {
      ANumero = r->ValeurReference(ARecord);
      ATable = r->TableCible(ARecord);
      return true;
    }
  ANumero = 0;
  ATable = nullptr;
  return false;
}

KS_CLASSE_DEFINIE(TAssocParGenreValeurEtTable)
KS_CLASSE_DEFINIE(EOperationImpossibleCS)
KS_CLASSE_DEFINIE(EExceptionReferencementInvalide)
KS_CLASSE_DEFINIE(EExceptionReferencementArticleSurSuppression)
KS_CLASSE_DEFINIE(EExceptionModificationIdent)
KS_CLASSE_DEFINIE(EExceptionModificationImpossible)
KS_CLASSE_DEFINIE(EExceptionCreationImpossible)
KS_CLASSE_DEFINIE(TReferencement)
KS_CLASSE_DEFINIE(TImplReferencement)
KS_CLASSE_DEFINIE(TReferencementSimple)
KS_CLASSE_DEFINIE(TReferencementParGenre)
KS_CLASSE_DEFINIE(TXiClientServeur_)

}  // namespace ks
