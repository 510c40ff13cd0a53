// Placeholder translation unit for a library whose folder holds no sources yet.
namespace qivo_empty_unit {}
