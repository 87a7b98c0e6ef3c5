// The wizard rules and page generator live here.
