/*
 * Maps SMS templates, sent SMS and mail templates between their network records, their table
 * articles and their SQL columns, and supplies the SMS templates a base starts with. Each
 * Colonnes() holds one static list of entries that pair a record field with an article field and,
 * where there is one, an SQL column. The instanciators create the descriptors and attach what goes
 * beyond copying: the manager of initial SMS templates, and the tag replacement for mail templates
 * read through the older descriptor. Initial templates are looked up by recipient kind, category
 * and label, and are created through IServiceSMSType instead of being written straight into the
 * table.
 */
#include "model/stockage/NetTableKS_SMSType.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_SMSType.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_LettreType.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetSMSEnvoyeCP, Ident, VMSMID, DateEnvoi, _GenreCible, NomCible, NomClasseCible, IdentCible,
               _GenreDestinataire, NomDestinataire, TelDestinataire, IdentDestinataire, LibelleSMSType, IdentSMSType,
               Texte, CodeStatut, Erreur, Cout, ProduitEnvoyeur, EstExtrait)

KS_CHAINE_RESSOURCE(NetTableKS_SMSType, BonneRentree, "Bonne rentrée")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, BaliseCivNomEns, "CivNomEns. ")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, TexteBonneRentree, "Je vous souhaite une bonne rentrée ! ")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, ConnexionEnseignants, "Connexion des enseignants")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, ConnexionEtudiants, "Connexion des étudiants")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, ConnexionPersonnels, "Connexion des personnels")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, TexteConnexionEnseignants,
                    "«EspaceNET»\r\nIdentifiant : «IdentNetEns.» Mot de passe : «MotDePasseEns.»")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, TexteConnexionEtudiants,
                    "«EspaceNET»\r\nIdentifiant : «IdentNetEtu.» Mot de passe : «MotDePasseEtu.»")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, TexteConnexionPersonnels,
                    "Connexion à Kalostrennium\r\nIdentifiant : «IdentifiantPer.» Mot de passe : «MotDePassePer.»")
KS_CHAINE_RESSOURCE(NetTableKS_SMSType, ProduitsMail, "KS")

namespace net_table_sms_type {

// The SQL text of an SMS template's origin: "Utilisateur", "Bonne rentrée", "Mot de passe"; empty beyond.
QString LibelleOrigineSMSNTST(int32_t AOrigine) {
  // AOrigine is the stored ordinal, so an unknown value gives an empty text and no error.
  switch (AOrigine) {
    case 0: return LibelleOrigineCreationLettreType(0);
    case 1: return NetTableKS_SMSType_RS_BonneRentree();
    // The SMS ordinal 2 is not handed on as it is: the label function expects an ordinal of the
    // letter templates' own enumeration, so the matching letter origin is named and converted
    // first.
    case 2:
      return LibelleOrigineCreationLettreType(
          OrigineCreationLettreTypeEnEntier(TypeOrigineCreationLettreType::OCLT_Pre_EnsMotDePasse));
    default: return {};
  }
}

// A mail template's origin: the user's text for one the user made, else empty.
QString LibelleOrigineMailNTST(int32_t AOrigine) { return AOrigine == 0 ? LibelleOrigineCreationLettreType(0) : QString(); }
// The products of a mail template: always "KS".
QString ProduitsMailNTST(const TypeProduitsMessage&) { return NetTableKS_SMSType_RS_ProduitsMail(); }

// The SMS template of that recipient kind, category and label; 0 when none.
uint32_t ChercherSMSTypeNTST(TXiSMSType* ATable, int32_t AGenre, int32_t ACategorie, const QString& ALibelle) {
  // A linear scan in the order of Numeros(): if several templates share the three values, the
  // first one wins. The label is compared exactly, case and accents included, so a renamed
  // template is no longer found.
  for (uint32_t n : ATable->Numeros()) {
    const TypeSMSType& r = ATable->Lire(n);
    if (r._GenreDestinataire == AGenre && r._Categorie == ACategorie && r.Libelle == ALibelle) return n;
  }
  return 0;
}

// Finds the template, or creates it through the service when ACreer; its number, 0 when none.
uint32_t TrouverOuCreerSMSTypeNTST(TBaseXiKS* ABase, TypeOrigineCreationSMSType AOrigine, TypeGenreIndividu AGenre,
                                   TypeCategorieMessage ACategorie, const QString& ALibelle, const QString& ATexte,
                                   uint32_t AVisibilite, bool ACreer) {
  TXiSMSType* table = ABase->XiSMSType();
  const int32_t genre = GenreIndividuEnEntier(AGenre);
  const int32_t categorie = CategorieMessageEnEntier(ACategorie);
  // Text and visibility take no part in the search: a template already there under this label
  // keeps its own, and ATexte and AVisibilite serve only for a creation.
  uint32_t numero = ChercherSMSTypeNTST(table, genre, categorie, ALibelle);
  // With ACreer false this is a pure lookup, and the service is not even asked for.
  if (numero != 0 || !ACreer) return numero;
  const Ptr<IServiceSMSType> service = GetService<IServiceSMSType>(ABase->ListeProxies());
  if (!service) return 0;
  try {
    // Creer writes the new number here; it is kept apart from numero so that a failed call cannot
    // leak a half-set value into the result.
    uint32_t cree = 0;
    // Creer reports success by a result that tests false, hence the negation. On any other result,
    // or on an exception, numero stays 0, which callers must read as "no template".
    if (!service->Creer(AOrigine, AGenre, ACategorie, ALibelle, ATexte,
                        TMethodesEnsembleOptionVisibiliteMessage::CardinalEnEnsemble(AVisibilite), cree))
      numero = cree;
  } catch (const Exception&) {
    // Refused: the next run tries again.
  }
  return numero;
}

}  // namespace net_table_sms_type

using namespace net_table_sms_type;

// --- SMS templates -----------------------------------------------------------------------

const auto& TNetSMSType::Colonnes() {
  using N = TypeNetSMSTypeCP;
  using X = TypeSMSType;
  // Built on the first call and shared by every descriptor afterwards. An entry with an SqlTexte
  // or SqlBooleen part also feeds an SQL column; ProduitsUtilisateurs has none, so it is copied
  // between record and article only. The label functions turn ordinals into readable SQL text: an
  // _OrigineCreation of 1 is written as "Bonne rentrée". The sizes are column widths, such as 40
  // for the label and 160 for the text, and have to stay in step with the SQL table.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_SMSTYPE").Index("IX_KAL_SMSTYPE", "GENREDESTINATAIRE, LIBELLE, CATEGORIE"),
      Ident<&N::Ident, &X::Ident>(),
      Copie<&N::_OrigineCreation, &X::_OrigineCreation>(SqlTexte("ORIGINECREATION", 255, &LibelleOrigineSMSNTST)),
      Copie<&N::_GenreDestinataire, &X::_GenreDestinataire>(
          SqlTexte("GENREDESTINATAIRE", 255, &LibelleGenreIndividu, NonNul)),
      Copie<&N::_Categorie, &X::_Categorie>(SqlTexte("CATEGORIE", 255, &LibelleCategorieMessage, NonNul)),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 40, NonNul)),
      Copie<&N::Texte, &X::Texte>(SqlTexte("TEXTE", 160)),
      Copie<&N::ProposeParDefaut, &X::ProposeParDefaut>(SqlBooleen("PROPOSEPARDEFAUT")),
      Copie<&N::ProduitsUtilisateurs, &X::ProduitsUtilisateurs>(),
      Copie<&N::_OptionsVisibilite, &X::_OptionsVisibilite>(
          SqlTexte("OPTIONSVISIBILITE", 255, &LibelleVisibiliteMessageKS)));
  return colonnes;
}
// Has to come after the body of Colonnes(): its return type is deduced, so the function cannot be
// used before its definition has been seen.
template class TNetXiKSColonnes<TNetSMSType, TypeSMSType, TypeNetSMSTypeCP>;

// Makes sure the three connection templates exist and marks them as protected. While reading
// (ALecture true) nothing is created: templates already present are protected and missing ones are
// left for a later call with ALecture false.
void TGestionnaireArticlesInitiauxSMSType::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiSMSType()) return;
  // Label and text are held as pointers to the resource strings and are only turned into text at
  // the moment of the call, in the loop below.
  struct Connexion {
    const TChaineRessource* Libelle;
    TypeGenreIndividu Genre;
    uint32_t Visibilite;
    const TChaineRessource* Texte;
  };
  // One row per recipient kind. The third value is the cardinal of a visibility option set: 0 is
  // the empty set, and the students' row alone has an option set.
  const Connexion connexions[] = {
      {&NetTableKS_SMSType_RS_ConnexionEnseignants, TypeGenreIndividu::GI_Enseignant, 0,
       &NetTableKS_SMSType_RS_TexteConnexionEnseignants},
      {&NetTableKS_SMSType_RS_ConnexionEtudiants, TypeGenreIndividu::GI_Etudiant, 1,
       &NetTableKS_SMSType_RS_TexteConnexionEtudiants},
      {&NetTableKS_SMSType_RS_ConnexionPersonnels, TypeGenreIndividu::GI_Personnel, 0,
       &NetTableKS_SMSType_RS_TexteConnexionPersonnels},
  };
  for (const Connexion& c : connexions) {
    const uint32_t numero = TrouverOuCreerSMSTypeNTST(base, TypeOrigineCreationSMSType::OCSMST_Expl_MotDePasse, c.Genre,
                                                      TypeCategorieMessage::CM_MotDePasse, (*c.Libelle)(), (*c.Texte)(),
                                                      c.Visibilite, !ALecture);
    // Found and freshly created templates are protected alike. 0 means absent or refused, and must
    // not reach the table as a number.
    if (numero != 0) base->XiSMSType()->AjouterSMSTypeProtege(numero);
  }
}

// Adds the "Bonne rentrée" template only when ANombreAvant is 0. With any other count nothing is
// done, so a user who deletes this template does not get it back as long as the count is not 0.
void TGestionnaireArticlesInitiauxSMSType::ApresArticlesInitiaux(int32_t ANombreAvant) {
  TBaseXiKS* base = BaseXiKS();
  if (ANombreAvant != 0 || !base || !base->XiSMSType()) return;
  // Gives two lines: the tag between « and », then after \r\n the sentence "Je vous souhaite une
  // bonne rentrée ! ".
  const QString texte = QStringLiteral("«") + NetTableKS_SMSType_RS_BaliseCivNomEns() + QStringLiteral("»\r\n") +
                        NetTableKS_SMSType_RS_TexteBonneRentree();
  // The number is dropped on purpose of the flow here: unlike the connection templates, this one
  // is not protected.
  TrouverOuCreerSMSTypeNTST(base, TypeOrigineCreationSMSType::OCSMST_Expl_EnsBonneRentree,
                            TypeGenreIndividu::GI_Enseignant, TypeCategorieMessage::CM_Divers,
                            NetTableKS_SMSType_RS_BonneRentree(), texte, 0, true);
}

// --- sent SMS ----------------------------------------------------------------------------

const auto& TNetSMSEnvoye::Colonnes() {
  using N = TypeNetSMSEnvoyeCP;
  using X = TypeSMSEnvoye;
  using enum TypeRegleReference;
  // The explicit column list fixes the SQL order, which differs from the order of the entries:
  // IDENTCIBLE is seventh in SQL but its entry comes last. The entries' order matters too, because
  // an Individu entry needs the kind to know which table the person is in, so _GenreCible and
  // _GenreDestinataire have to be copied before it. ProduitEnvoyeur has no SQL part and is missing
  // from the list accordingly. The references are optional, and the label, name and phone number
  // are copied into the row itself, so they do not depend on the template or person being found. A
  // new SQL column needs both an entry and a place in the list.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_SMSENVOYE")
          .Index("IX_KAL_SMSENVOYE", "VMSMID")
          .Colonnes("IDENT, VMSMID, DATEENVOI, GENRECIBLE, NOMCIBLE, NOMCLASSECIBLE, IDENTCIBLE, GENREDESTINATAIRE, "
                    "NOMDESTINATAIRE, TELDESTINATAIRE, IDENTDESTINATAIRE, LIBELLESMSTYPE, IDENTSMSTYPE, TEXTE, "
                    "CODESTATUT, ERREUR, COUT, ESTEXTRAIT"),
      Ident<&N::Ident, &X::Ident>(),
      Copie<&N::VMSMID, &X::VMSMID>(SqlTexte("VMSMID", 15, NonNul)),
      Copie<&N::DateEnvoi, &X::DateEnvoi>(SqlDate("DATEENVOI")),
      // The kinds' ordinals, as the integer columns declare them.
      Copie<&N::_GenreCible, &X::_GenreCible>(SqlEntier("GENRECIBLE")),
      Copie<&N::NomCible, &X::NomCible>(SqlTexte("NOMCIBLE", 50)),
      Copie<&N::NomClasseCible, &X::NomClasseCible>(SqlTexte("NOMCLASSECIBLE", 73)),
      Copie<&N::_GenreDestinataire, &X::_GenreDestinataire>(SqlEntier("GENREDESTINATAIRE")),
      Copie<&N::NomDestinataire, &X::NomDestinataire>(SqlTexte("NOMDESTINATAIRE", 50)),
      Copie<&N::TelDestinataire, &X::TelDestinataire>(SqlTexte("TELDESTINATAIRE", 20)),
      Copie<&N::LibelleSMSType, &X::LibelleSMSType>(SqlTexte("LIBELLESMSTYPE", 40)),
      Reference<&N::IdentSMSType, &X::NumeroSMSType, &TBaseXiKS::XiSMSType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSMSTYPE", NonNul), Cle("FK_SMSSMSType", "TXiSMSType")),
      Copie<&N::Texte, &X::Texte>(SqlTexte("TEXTE", 160)),
      Copie<&N::CodeStatut, &X::CodeStatut>(SqlEntier("CODESTATUT")),
      Copie<&N::Erreur, &X::Erreur>(SqlTexte("ERREUR", 100)),
      Copie<&N::Cout, &X::Cout>(SqlReel("COUT")),
      Copie<&N::ProduitEnvoyeur, &X::ProduitEnvoyeur>(),
      Copie<&N::EstExtrait, &X::EstExtrait>(SqlBooleen("ESTEXTRAIT")),
      // The people last: in the table of their kinds.
      Individu<&N::IdentDestinataire, &X::NumeroDestinataire, &N::_GenreDestinataire, &X::_GenreDestinataire>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTDESTINATAIRE", NonNul)),
      Individu<&N::IdentCible, &X::NumeroCible, &N::_GenreCible, &X::_GenreCible>(RR_Optionnelle, RR_Optionnelle,
                                                                                  SqlReference("IDENTCIBLE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetSMSEnvoye, TypeSMSEnvoye, TypeNetSMSEnvoyeCP>;

// --- mail templates ----------------------------------------------------------------------

const auto& TNetMailType::Colonnes() {
  using N = TypeNetMailTypeCP;
  using X = TypeMailType;
  // As for sent SMS, the explicit list sets the SQL order: LIBELLE precedes CATEGORIE there, while
  // the entries run the other way. PRODUITS receives "KS" whatever the set holds, since its text
  // function ignores its argument; the real set travels in the record. ORIGINECREATION is filled
  // for origin 0 only and is empty for the others.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_MAILTYPE")
          .Index("IX_KAL_MAILTYPE", "CATEGORIE, LIBELLE")
          .Colonnes("IDENT, ORIGINECREATION, LIBELLE, CATEGORIE, OBJET, TEXTE, PRODUITS, OPTIONSVISIBILITE"),
      Ident<&N::Ident, &X::Ident>(),
      Copie<&N::_OrigineCreation, &X::_OrigineCreation>(SqlTexte("ORIGINECREATION", 255, &LibelleOrigineMailNTST)),
      Copie<&N::_Categorie, &X::_Categorie>(SqlTexte("CATEGORIE", 25, &LibelleCategorieModeleMail, NonNul)),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 50, NonNul)),
      Copie<&N::Objet, &X::Objet>(SqlTexte("OBJET", 255)),
      Copie<&N::Texte, &X::Texte>(SqlTexte("TEXTE", 4000)),
      Copie<&N::ProduitsUtilisateurs, &X::ProduitsUtilisateurs>(SqlTexte("PRODUITS", 25, &ProduitsMailNTST)),
      Copie<&N::_OptionsVisibilite, &X::_OptionsVisibilite>(
          SqlTexte("OPTIONSVISIBILITE", 255, &LibelleVisibiliteMessageKS)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetMailType, TypeMailType, TypeNetMailTypeCP>;

// Replaces the accented spellings of five tag names by their plain ones, for example "«Matière»"
// becomes "«Matiere»". A second pass changes nothing, because no replacement contains an accented
// form, so it can be run again on the same text.
QString RemplacerBalisesAccentueesKS(const QString& ATexte) {
  static const std::pair<const char*, const char*> cBalises[] = {{"Matière", "Matiere"},
                                                                 {"Période", "Periode"},
                                                                 {"LibelléLong", "LibelleLong"},
                                                                 {"Durée", "Duree"},
                                                                 {"Créneau", "Creneau"}};
  QString texte = ATexte;
  // The match is on substrings and respects case: "LibelléLong" is changed, while "Libellé" alone
  // or "matière" in lower case stays. fromUtf8 is needed because the names are UTF-8 bytes in the
  // table.
  for (const auto& [accentuee, simple] : cBalises)
    texte.replace(QString::fromUtf8(accentuee), QString::fromUtf8(simple), Qt::CaseSensitive);
  return texte;
}

// Handles one template by its number, on the articles already in the table.
void TActionRemplacementBalisesAccentuees::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TXiMailType* table = BaseXiKS() ? BaseXiKS()->XiMailType() : nullptr;
  if (!table) return;
  // Works on a copy, so the stored article stays untouched until ModifierArticle receives the
  // complete new version.
  TypeMailType r = table->Lire(ANumero);
  const QString objet = RemplacerBalisesAccentueesKS(r.Objet);
  const QString texte = RemplacerBalisesAccentueesKS(r.Texte);
  // Templates without an accented tag stop here, which avoids recording a modification that
  // changes nothing.
  if (objet == r.Objet && texte == r.Texte) return;
  r.Objet = objet;
  r.Texte = texte;
  table->ModifierArticle(ANumero, r);
}

// Does not alter the article being read; it only activates the action, which does its work on the
// table afterwards. Remplacement is null when the instanciator attached no action, and reading
// then goes on without replacement.
void TNetMailTypeAvant12_0_0::ApresLectureArticle(const TypeNetMailTypeCP&, const TypeNetMailTypeCP&, TypeMailType&,
                                                  Ptr<IResultat>&) {
  if (Remplacement) Remplacement->Activer();
}
template class TNetXiKSAncien<TNetMailTypeAvant12_0_0, TNetMailType, TypeNetMailTypeCP>;

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurSMSType::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurSMSType, TNetSMSType>(ANetBase, ALigne);
  // The manager needs a TBaseXiKS; for another kind of base the descriptor is returned without
  // initial templates.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiSMSType::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxSMSType>(base).get());
  return descripteur;
}

TNetXi* TInstanciateurSMSEnvoye::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurSMSEnvoye, TNetSMSEnvoye>(ANetBase, ALigne);
}

TNetXi* TInstanciateurMailType::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurMailType, TNetMailType>(ANetBase, ALigne);
  // The cast succeeds only if the descriptor created is the older one; for the current one ancien
  // is null and no action is attached. A null descripteur gives a null ancien as well, so the call
  // on descripteur below is not reached with null.
  auto* ancien = dynamic_cast<TNetMailTypeAvant12_0_0*>(descripteur);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (ancien && base) {
    auto action = std::make_unique<TActionRemplacementBalisesAccentuees>(base);
    // The address has to be taken before the move, which leaves action empty. The descriptor then
    // owns the action, and Remplacement merely points to it.
    ancien->Remplacement = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  return descripteur;
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxSMSType)
KS_CLASSE_DEFINIE(TActionRemplacementBalisesAccentuees)

}  // namespace ks
