#include "model/stockage/NetTableKS_SMSType.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_LettreType.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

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

constexpr auto cOptionnelleNTST = TypeRegleReference::RR_Optionnelle;

// The SQL text of an SMS template's origin: "Utilisateur", "Bonne rentrée", "Mot de passe"; empty beyond.
QString LibelleOrigineSMSNTST(int32_t AOrigine) {
  switch (AOrigine) {
    case 0: return LibelleOrigineCreationLettreType(0);
    case 1: return NetTableKS_SMSType_RS_BonneRentree();
    case 2:
      return LibelleOrigineCreationLettreType(
          OrigineCreationLettreTypeEnEntier(TypeOrigineCreationLettreType::OCLT_Pre_EnsMotDePasse));
    default: return {};
  }
}

QString LibelleVisibiliteNTST(uint32_t AOptions) {
  return LibelleOptionsVisibiliteMessage(TMethodesEnsembleOptionVisibiliteMessage::CardinalEnEnsemble(AOptions));
}

// The SMS template of that recipient kind, category and label; 0 when none.
uint32_t ChercherSMSTypeNTST(TXiSMSType* ATable, int32_t AGenre, int32_t ACategorie, const QString& ALibelle) {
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
  uint32_t numero = ChercherSMSTypeNTST(table, genre, categorie, ALibelle);
  if (numero != 0 || !ACreer) return numero;
  const Ptr<IServiceSMSType> service = GetService<IServiceSMSType>(ABase->ListeProxies());
  if (!service) return 0;
  try {
    uint32_t cree = 0;
    if (!service->Creer(int32_t(AOrigine), genre, categorie, ALibelle, ATexte, AVisibilite, cree)) numero = cree;
  } catch (const Exception&) {
    // Refused: the next run tries again.
  }
  return numero;
}

}  // namespace net_table_sms_type

using namespace net_table_sms_type;

// --- SMS templates -----------------------------------------------------------------------

bool TNetSMSType::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SMSTYPE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_SMSTYPE");
  ColonneTexteSQL(AStructure, "ORIGINECREATION", 255);
  TStructureChamp* genre = ColonneTexteSQL(AStructure, "GENREDESTINATAIRE", 255, true);
  TStructureChamp* categorie = ColonneTexteSQL(AStructure, "CATEGORIE", 255, true);
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 40, true);
  ColonneTexteSQL(AStructure, "TEXTE", 160);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "PROPOSEPARDEFAUT", false);
  ColonneTexteSQL(AStructure, "OPTIONSVISIBILITE", 255);
  IndexUniqueSQL(AStructure, "IX_KAL_SMSTYPE", {genre, libelle, categorie});
  return true;
}

void TNetSMSType::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetSMSTypeCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("ORIGINECREATION"))->SetValeur(LibelleOrigineSMSNTST(e._OrigineCreation));
  AChamps.GetItem(QStringLiteral("GENREDESTINATAIRE"))->SetValeur(LibelleGenreIndividu(e._GenreDestinataire));
  AChamps.GetItem(QStringLiteral("CATEGORIE"))->SetValeur(LibelleCategorieMessage(e._Categorie));
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("TEXTE"))->SetValeur(e.Texte);
  AChamps.GetItem(QStringLiteral("PROPOSEPARDEFAUT"))->SetValeur(bool(e.ProposeParDefaut));
  AChamps.GetItem(QStringLiteral("OPTIONSVISIBILITE"))->SetValeur(LibelleVisibiliteNTST(e._OptionsVisibilite));
}

void TGestionnaireArticlesInitiauxSMSType::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiSMSType()) return;
  struct Connexion {
    const TChaineRessource* Libelle;
    TypeGenreIndividu Genre;
    uint32_t Visibilite;
    const TChaineRessource* Texte;
  };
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
    if (numero != 0) base->XiSMSType()->AjouterSMSTypeProtege(numero);
  }
}

void TGestionnaireArticlesInitiauxSMSType::ApresArticlesInitiaux(int32_t ANombreAvant) {
  TBaseXiKS* base = BaseXiKS();
  if (ANombreAvant != 0 || !base || !base->XiSMSType()) return;
  const QString texte = QStringLiteral("«") + NetTableKS_SMSType_RS_BaliseCivNomEns() + QStringLiteral("»\r\n") +
                        NetTableKS_SMSType_RS_TexteBonneRentree();
  TrouverOuCreerSMSTypeNTST(base, TypeOrigineCreationSMSType::OCSMST_Expl_EnsBonneRentree,
                            TypeGenreIndividu::GI_Enseignant, TypeCategorieMessage::CM_Divers,
                            NetTableKS_SMSType_RS_BonneRentree(), texte, 0, true);
}

// --- sent SMS ----------------------------------------------------------------------------

void TNetSMSEnvoyeCP::ConvertirLecture(const TypeNetSMSEnvoyeCP& AEnr, TypeSMSEnvoye& ARecord,
                                       Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.VMSMID = AEnr.VMSMID;
  ARecord.DateEnvoi = AEnr.DateEnvoi;
  ARecord._GenreCible = AEnr._GenreCible;
  ARecord.NomCible = AEnr.NomCible;
  ARecord.NomClasseCible = AEnr.NomClasseCible;
  ARecord.NumeroCible = 0;
  ARecord._GenreDestinataire = AEnr._GenreDestinataire;
  ARecord.NomDestinataire = AEnr.NomDestinataire;
  ARecord.TelDestinataire = AEnr.TelDestinataire;
  ARecord.NumeroDestinataire = 0;
  ARecord.LibelleSMSType = AEnr.LibelleSMSType;
  ARecord.NumeroSMSType = IdentEnNumero(BaseXiKS() ? BaseXiKS()->XiSMSType() : nullptr, AEnr.IdentSMSType,
                                        cOptionnelleNTST, AErreur, TableConvertie());
  ARecord.Texte = AEnr.Texte;
  ARecord.CodeStatut = AEnr.CodeStatut;
  ARecord.Erreur = AEnr.Erreur;
  ARecord.Cout = AEnr.Cout;
  ARecord.ProduitEnvoyeur = AEnr.ProduitEnvoyeur;
  ARecord.EstExtrait = AEnr.EstExtrait;
}

void TNetSMSEnvoyeCP::ConvertirEcriture(const TypeSMSEnvoye& ARecord, uint32_t, bool, TypeNetSMSEnvoyeCP& AEnr,
                                        Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.VMSMID = ARecord.VMSMID;
  AEnr.DateEnvoi = ARecord.DateEnvoi;
  AEnr._GenreCible = ARecord._GenreCible;
  AEnr.NomCible = ARecord.NomCible;
  AEnr.NomClasseCible = ARecord.NomClasseCible;
  AEnr.IdentCible = 0;
  AEnr._GenreDestinataire = ARecord._GenreDestinataire;
  AEnr.NomDestinataire = ARecord.NomDestinataire;
  AEnr.TelDestinataire = ARecord.TelDestinataire;
  AEnr.IdentDestinataire = 0;
  AEnr.LibelleSMSType = ARecord.LibelleSMSType;
  AEnr.IdentSMSType = NumeroEnIdent(BaseXiKS() ? BaseXiKS()->XiSMSType() : nullptr, ARecord.NumeroSMSType,
                                    cOptionnelleNTST, AErreur, TableConvertie());
  AEnr.Texte = ARecord.Texte;
  AEnr.CodeStatut = ARecord.CodeStatut;
  AEnr.Erreur = ARecord.Erreur;
  AEnr.Cout = ARecord.Cout;
  AEnr.ProduitEnvoyeur = ARecord.ProduitEnvoyeur;
  AEnr.EstExtrait = ARecord.EstExtrait;
}

void TNetSMSEnvoye::ConvertirLecture(const TypeNetSMSEnvoyeCP& AEnr, TypeSMSEnvoye& ARecord, Ptr<IResultat>& AErreur) {
  TNetSMSEnvoyeCP::ConvertirLecture(AEnr, ARecord, AErreur);
  ARecord.NumeroDestinataire =
      PersonneParGenreKS(*this, AEnr._GenreDestinataire, AEnr.IdentDestinataire, cOptionnelleNTST, true, AErreur);
  ARecord.NumeroCible = PersonneParGenreKS(*this, AEnr._GenreCible, AEnr.IdentCible, cOptionnelleNTST, true, AErreur);
}

void TNetSMSEnvoye::ConvertirEcriture(const TypeSMSEnvoye& ARecord, uint32_t ANumero, bool AMode,
                                      TypeNetSMSEnvoyeCP& AEnr, Ptr<IResultat>& AErreur) {
  TNetSMSEnvoyeCP::ConvertirEcriture(ARecord, ANumero, AMode, AEnr, AErreur);
  AEnr.IdentDestinataire = PersonneParGenreKS(*this, ARecord._GenreDestinataire, ARecord.NumeroDestinataire,
                                              cOptionnelleNTST, false, AErreur);
  AEnr.IdentCible =
      PersonneParGenreKS(*this, ARecord._GenreCible, ARecord.NumeroCible, cOptionnelleNTST, false, AErreur);
}

bool TNetSMSEnvoye::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_SMSENVOYE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_SMSENVOYE");
  TStructureChamp* vmsmid = ColonneTexteSQL(AStructure, "VMSMID", 15, true);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEENVOI", false);
  ColonneEntierSQL(AStructure, "GENRECIBLE");
  ColonneTexteSQL(AStructure, "NOMCIBLE", 50);
  ColonneTexteSQL(AStructure, "NOMCLASSECIBLE", 73);
  ColonneReferenceSQL(AStructure, "IDENTCIBLE", false);
  ColonneEntierSQL(AStructure, "GENREDESTINATAIRE");
  ColonneTexteSQL(AStructure, "NOMDESTINATAIRE", 50);
  ColonneTexteSQL(AStructure, "TELDESTINATAIRE", 20);
  ColonneReferenceSQL(AStructure, "IDENTDESTINATAIRE", true);
  ColonneTexteSQL(AStructure, "LIBELLESMSTYPE", 40);
  ColonneReferenceSQL(AStructure, "IDENTSMSTYPE", true);
  ColonneTexteSQL(AStructure, "TEXTE", 160);
  ColonneEntierSQL(AStructure, "CODESTATUT");
  ColonneTexteSQL(AStructure, "ERREUR", 100);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "COUT", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTEXTRAIT", false);
  IndexUniqueSQL(AStructure, "IX_KAL_SMSENVOYE", {vmsmid});
  return true;
}

void TNetSMSEnvoye::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                           const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_SMSSMSType", "IDENTSMSTYPE", "TXiSMSType");
}

void TNetSMSEnvoye::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetSMSEnvoyeCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("VMSMID"))->SetValeur(e.VMSMID);
  AChamps.GetItem(QStringLiteral("DATEENVOI"))->SetValeur(double(e.DateEnvoi));
  // The kinds' ordinals, as the integer columns declare them.
  AChamps.GetItem(QStringLiteral("GENRECIBLE"))->SetValeur(e._GenreCible);
  AChamps.GetItem(QStringLiteral("NOMCIBLE"))->SetValeur(e.NomCible);
  AChamps.GetItem(QStringLiteral("NOMCLASSECIBLE"))->SetValeur(e.NomClasseCible);
  AChamps.GetItem(QStringLiteral("IDENTCIBLE"))->SetValeur(e.IdentCible);
  AChamps.GetItem(QStringLiteral("GENREDESTINATAIRE"))->SetValeur(e._GenreDestinataire);
  AChamps.GetItem(QStringLiteral("NOMDESTINATAIRE"))->SetValeur(e.NomDestinataire);
  AChamps.GetItem(QStringLiteral("TELDESTINATAIRE"))->SetValeur(e.TelDestinataire);
  AChamps.GetItem(QStringLiteral("IDENTDESTINATAIRE"))->SetValeur(e.IdentDestinataire);
  AChamps.GetItem(QStringLiteral("LIBELLESMSTYPE"))->SetValeur(e.LibelleSMSType);
  AChamps.GetItem(QStringLiteral("IDENTSMSTYPE"))->SetValeur(e.IdentSMSType);
  AChamps.GetItem(QStringLiteral("TEXTE"))->SetValeur(e.Texte);
  AChamps.GetItem(QStringLiteral("CODESTATUT"))->SetValeur(e.CodeStatut);
  AChamps.GetItem(QStringLiteral("ERREUR"))->SetValeur(e.Erreur);
  AChamps.GetItem(QStringLiteral("COUT"))->SetValeur(e.Cout);
  AChamps.GetItem(QStringLiteral("ESTEXTRAIT"))->SetValeur(bool(e.EstExtrait));
}

// --- mail templates ----------------------------------------------------------------------

bool TNetMailType::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MAILTYPE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_MAILTYPE");
  ColonneTexteSQL(AStructure, "ORIGINECREATION", 255);
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 50, true);
  TStructureChamp* categorie = ColonneTexteSQL(AStructure, "CATEGORIE", 25, true);
  ColonneTexteSQL(AStructure, "OBJET", 255);
  ColonneTexteSQL(AStructure, "TEXTE", 4000);
  ColonneTexteSQL(AStructure, "PRODUITS", 25);
  ColonneTexteSQL(AStructure, "OPTIONSVISIBILITE", 255);
  IndexUniqueSQL(AStructure, "IX_KAL_MAILTYPE", {categorie, libelle});
  return true;
}

void TNetMailType::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMailTypeCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("ORIGINECREATION"))
      ->SetValeur(e._OrigineCreation == 0 ? LibelleOrigineCreationLettreType(0) : QString());
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("CATEGORIE"))->SetValeur(LibelleCategorieModeleMail(e._Categorie));
  AChamps.GetItem(QStringLiteral("OBJET"))->SetValeur(e.Objet);
  AChamps.GetItem(QStringLiteral("TEXTE"))->SetValeur(e.Texte);
  AChamps.GetItem(QStringLiteral("PRODUITS"))->SetValeur(NetTableKS_SMSType_RS_ProduitsMail());
  AChamps.GetItem(QStringLiteral("OPTIONSVISIBILITE"))->SetValeur(LibelleVisibiliteNTST(e._OptionsVisibilite));
}

QString RemplacerBalisesAccentueesKS(const QString& ATexte) {
  static const std::pair<const char*, const char*> cBalises[] = {{"Matière", "Matiere"},
                                                                 {"Période", "Periode"},
                                                                 {"LibelléLong", "LibelleLong"},
                                                                 {"Durée", "Duree"},
                                                                 {"Créneau", "Creneau"}};
  QString texte = ATexte;
  for (const auto& [accentuee, simple] : cBalises)
    texte.replace(QString::fromUtf8(accentuee), QString::fromUtf8(simple), Qt::CaseSensitive);
  return texte;
}

void TActionRemplacementBalisesAccentuees::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TXiMailType* table = BaseXiKS() ? BaseXiKS()->XiMailType() : nullptr;
  if (!table) return;
  TypeMailType r = table->Lire(ANumero);
  const QString objet = RemplacerBalisesAccentueesKS(r.Objet);
  const QString texte = RemplacerBalisesAccentueesKS(r.Texte);
  if (objet == r.Objet && texte == r.Texte) return;
  r.Objet = objet;
  r.Texte = texte;
  table->ModifierArticle(ANumero, r);
}

void TNetMailTypeAvant12_0_0::ConvertirLecture(const TypeNetMailTypeCP& AEnr, TypeMailType& ARecord, Ptr<IResultat>&) {
  ARecord = AEnr;
  if (Remplacement) Remplacement->Activer();
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursSMSType::SMSType(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(113), {}, &FabriqueNetXiKS<TNetSMSType>, &TXiSMSType::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiSMSType::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxSMSType>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursSMSType::SMSEnvoye(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(116), {}, &FabriqueNetXiKS<TNetSMSEnvoye>, &TXiSMSEnvoye::Class());
}

TNetXi* TInstanciateursSMSType::MailType(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(27), {&FabriqueNetXiKS<TNetMailTypeAvant12_0_0>},
                                          &FabriqueNetXiKS<TNetMailType>, &TXiMailType::Class());
  auto* ancien = dynamic_cast<TNetMailTypeAvant12_0_0*>(descripteur);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (ancien && base) {
    auto action = std::make_unique<TActionRemplacementBalisesAccentuees>(base);
    ancien->Remplacement = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  return descripteur;
}

}  // namespace ks
